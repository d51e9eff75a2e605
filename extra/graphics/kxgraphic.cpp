/*
 * Keeps the rectangle and identifier of a graphic, tests points against it and stores it as a
 * block of fixed size. Save and Load go through the same five words in the same order, and the two
 * byte helpers fix the byte order, so the record does not depend on the machine.
 */
#include <kx/extra/graphics/kxgraphic.h>

#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxfile.h>

namespace {

constexpr unsigned short RECORD_SIZE = 10;

// Low byte first: 0x1234 is written as 0x34, 0x12. The pointer moves on by two, so calls in a row
// fill the record.
void PutWord(unsigned char*& out, std::uint16_t value) {
    *out++ = static_cast<unsigned char>(value);
    *out++ = static_cast<unsigned char>(value >> 8);
}

std::uint16_t GetWord(const unsigned char*& in) {
    const auto value = static_cast<std::uint16_t>(in[0] | in[1] << 8);
    in += 2;
    return value;
}

} // namespace

KxGraphicObject::KxGraphicObject(unsigned short type, unsigned short id, const KxPosition& position,
                                 const KxSize& size)
    : KxObject(type), wID(id), coX(position.GetX()), coY(position.GetY()), coW(size.GetWidth()),
      coH(size.GetHeight()) {}

KxGraphicObject::KxGraphicObject(unsigned short type)
    : KxObject(type), wID(0), coX(0), coY(0), coW(0), coH(0) {}

KxPosition KxGraphicObject::SetPos(const KxPosition& position) {
    const KxPosition previous = GetPos();
    coX = position.GetX();
    coY = position.GetY();
    return previous;
}

KxSize KxGraphicObject::SetSize(const KxSize& size) {
    const KxSize previous = GetSize();
    coW = size.GetWidth();
    coH = size.GetHeight();
    return previous;
}

// The sums are made in int and do not wrap: with coX 32000 and coW 1000 the edge is 33000 and x =
// 32767 is a hit, while GetRect would give -32536 as its right edge.
int KxGraphicObject::IsHit(const KxPosition& point) const {
    const int x = point.GetX();
    const int y = point.GetY();
    return coX <= x && x < coX + coW && coY <= y && y < coY + coH;
}

KxRectangle KxGraphicObject::GetRect() const {
    return KxRectangle(coX, coY, static_cast<short>(coX + coW), static_cast<short>(coY + coH));
}

int KxGraphicObject::Draw(KxDisplayDevice* device) {
    return device->PosStr(GetPos(), GetObjectTypeStr());
}

int KxGraphicObject::UnDraw(KxDisplayDevice*) {
    return 1;
}

int KxGraphicObject::Save(KxFile* file) {
    unsigned char record[RECORD_SIZE];
    unsigned char* out = record;
    for (std::uint16_t word : {wID, static_cast<std::uint16_t>(coX), static_cast<std::uint16_t>(coY),
                               static_cast<std::uint16_t>(coW), static_cast<std::uint16_t>(coH)})
        PutWord(out, word);
    return KxObject::Save(file) && file->PutBlk(record, RECORD_SIZE);
}

int KxGraphicObject::Load(KxFile* file) {
    unsigned char record[RECORD_SIZE];
    // The whole block is read before any of the five members changes, so a short read leaves them
    // as they were.
    if (!KxObject::Load(file) || !file->GetBlk(record, RECORD_SIZE))
        return 0;
    const unsigned char* in = record;
    wID = GetWord(in);
    // The cast brings back the sign: -5 is stored as 0xFFFB, read as 65531 and becomes -5 again.
    coX = static_cast<short>(GetWord(in));
    coY = static_cast<short>(GetWord(in));
    coW = static_cast<short>(GetWord(in));
    coH = static_cast<short>(GetWord(in));
    return 1;
}

void KxGraphicObject::Display(const char* prefix) {
    DispObjectMsg("%swID=%d, coX=%d, coY=%d, coW=%d, coH=%d", prefix ? prefix : "", wID, coX, coY, coW, coH);
}
