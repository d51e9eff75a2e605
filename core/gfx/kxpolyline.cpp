/*
 * Holds an array of 16-bit points together with its count and keeps the two consistent. Resize is
 * the common way to get storage for assignment, SetPoints and Load, which then overwrite the
 * points; SetPoint grows the array itself because it must keep the old ones. An empty list has a
 * null array and count 0, so the loops over wCount need no separate test for it.
 */
#include <kx/core/gfx/kxpolyline.h>

#include <kx/core/object/kxfile.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr const char* source_name = "polyline";

std::unique_ptr<KxPoint[]> AllocPoints(unsigned short count) {
    // The closing parentheses zero the points, and nothrow turns a failed allocation into the null
    // that the callers test.
    return std::unique_ptr<KxPoint[]>(new (std::nothrow) KxPoint[count]());
}

} // namespace

KxPolyline::KxPolyline() : KxObject(KX_TYPE_POLYLINE) {}

KxPolyline::KxPolyline(const short* points, unsigned short count) : KxObject(KX_TYPE_POLYLINE) {
    SetPoints(points, count);
}

// The member initialisers make an empty list first, which the assignment needs as a valid target.
KxPolyline::KxPolyline(const KxPolyline& other) : KxObject(other) {
    *this = other;
}

KxPolyline& KxPolyline::operator=(const KxPolyline& other) {
    // When Resize fails, the target ends up empty instead of keeping its former points.
    if (this != &other && Resize(other.wCount))
        std::copy_n(other.lpPoints.get(), wCount, lpPoints.get());
    return *this;
}

int KxPolyline::Resize(unsigned short count) {
    if (count == wCount && (lpPoints || count == 0))
        return 1;
    // The old array goes and the count drops to 0 before the allocation, so a failure leaves a
    // valid empty list. With an unchanged count the old points stay in place, and callers must
    // overwrite them.
    lpPoints.reset();
    wCount = 0;
    if (count == 0)
        return 1;
    lpPoints = AllocPoints(count);
    if (!Assert(lpPoints != nullptr, 52, source_name, "Assertion failure"))
        return 0;
    wCount = count;
    return 1;
}

KxPosition KxPolyline::GetPoint(unsigned short index) const {
    if (index >= wCount)
        return KxPosition();
    return KxPosition(lpPoints[index].x, lpPoints[index].y);
}

void KxPolyline::SetPoint(unsigned short index, const KxPosition& position) {
    if (index >= wCount) {
        // The old points are copied before the array is replaced, so a failed allocation loses
        // nothing. Setting index 4 in a list of 2 points gives 5 points, with 2 and 3 at (0, 0).
        auto grown = AllocPoints(static_cast<unsigned short>(index + 1));
        if (!Assert(grown != nullptr, 73, source_name, "Assertion failure"))
            return;
        std::copy_n(lpPoints.get(), wCount, grown.get());
        lpPoints = std::move(grown);
        wCount = static_cast<unsigned short>(index + 1);
    }
    lpPoints[index] = {position.GetX(), position.GetY()};
}

int KxPolyline::SetPoints(const short* points, unsigned short count) {
    if (!Resize(count))
        return 0;
    for (unsigned short i = 0; i < count; ++i)
        lpPoints[i] = {points[2 * i], points[2 * i + 1]};
    return 1;
}

// The count is an int: the last named argument before the points must not be one that is promoted.
int KxPolyline::SetPoints(int count, ...) {
    const auto points = static_cast<unsigned short>(count);
    if (!Resize(points))
        return 0;
    va_list args;
    va_start(args, count);
    for (unsigned short i = 0; i < points; ++i) {
        // Shorts passed through an ellipsis arrive promoted to int, so they are read as int and
        // narrowed afterwards. Separate statements keep X before Y.
        const auto x = static_cast<std::int16_t>(va_arg(args, int));
        const auto y = static_cast<std::int16_t>(va_arg(args, int));
        lpPoints[i] = {x, y};
    }
    va_end(args);
    return 1;
}

bool KxPolyline::operator==(const KxPolyline& other) const {
    // The counts are compared first because std::equal reads wCount points from both arrays.
    return wCount == other.wCount &&
           std::equal(lpPoints.get(), lpPoints.get() + wCount, other.lpPoints.get(),
                      [](const KxPoint& a, const KxPoint& b) { return a.x == b.x && a.y == b.y; });
}

void KxPolyline::Offset(const KxPosition& by) {
    for (unsigned short i = 0; i < wCount; ++i) {
        // The sum is formed as int and cut to 16 bits, so it wraps instead of saturating: 32767
        // moved by 1 becomes -32768.
        lpPoints[i].x = static_cast<std::int16_t>(lpPoints[i].x + by.GetX());
        lpPoints[i].y = static_cast<std::int16_t>(lpPoints[i].y + by.GetY());
    }
}

int KxPolyline::Load(KxFile* file) {
    unsigned short count = 0;
    if (!(KxObject::Load(file) && file->LoadWord(count)))
        return 0;
    // A damaged count is caught before memory is allocated for it. A point takes 4 bytes in the
    // file, two coordinates of 2 bytes, which equals sizeof(KxPoint). An unchanged count needs no
    // new memory and skips the test.
    if (count != wCount && !file->HasBytes(std::uint32_t(count) * sizeof(KxPoint))) {
        Resize(0);
        return 0;
    }
    if (!Resize(count))
        return 0;
    for (unsigned short i = 0; i < count; ++i) {
        short x = 0;
        short y = 0;
        // A read that fails here leaves the points before this one already replaced.
        if (!(file->LoadCoord(x) && file->LoadCoord(y)))
            return 0;
        lpPoints[i] = {x, y};
    }
    return 1;
}

int KxPolyline::Save(KxFile* file) {
    if (!(KxObject::Save(file) && file->SaveWord(wCount)))
        return 0;
    for (unsigned short i = 0; i < wCount; ++i)
        if (!(file->SaveCoord(lpPoints[i].x) && file->SaveCoord(lpPoints[i].y)))
            return 0;
    return 1;
}

void KxPolyline::Display(const char* prefix) {
    std::string text = prefix ? prefix : "";
    text += std::to_string(wCount) + " points" + (wCount ? ":  " : ".");
    for (unsigned short i = 0; i < wCount; ++i)
        text += "(" + std::to_string(lpPoints[i].x) + "," + std::to_string(lpPoints[i].y) + "),";
    // Drops the comma after the last point, giving for example "2 points:  (1,2),(3,4)".
    if (wCount)
        text.pop_back();
    // The text goes in as an argument, not as the format, so a percent sign in the prefix stays
    // plain text.
    DispObjectMsg("%s", text.c_str());
}
