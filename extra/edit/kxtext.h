// The text store: a whole document as one contiguous block of 8-bit characters, with the line and
// search questions the editor asks of it. Lines end with CR LF; offsets name the gaps before the
// characters, the text's length its end.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/data/kxmemdata.h>

#include <cstdint>

// What GetLineOfs gives for a line that the text does not have.
constexpr std::uint32_t KX_TEXT_NO_LINE = 0xFFFFFFFF;

class KXEXTRA_API KxText : public KxMemoryData {
public:
    // The text's characters and its terminating zero become the content; none gives an empty text.
    explicit KxText(const char* text = nullptr, unsigned short flags = 0);

    // Copies at most count characters from start, never past the end, then a zero: the destination
    // holds count + 1 bytes. The characters copied.
    std::uint32_t GetText(char* destination, std::uint32_t start, std::uint32_t count) const;
    // Inserts count characters at offset, or writes them over the text there, extending it; the
    // characters written, 0 for an offset past the end, a count of 0 or a text that cannot grow.
    std::uint32_t SetText(const char* source, std::uint32_t offset, std::uint32_t count, int insert);
    // Removes up to count characters from offset; the characters removed.
    std::uint32_t DeleteText(std::uint32_t offset, std::uint32_t count);

    // The offset of the first character of a line counted from 0; KX_TEXT_NO_LINE without block or
    // when the text has fewer line breaks.
    std::uint32_t GetLineOfs(std::uint32_t line) const;
    // The start and the length (without CR LF, at most 65535) of the line holding the offset; 1. For an
    // offset past the end: 0, the text's length and 0.
    int GetLineStartLen(std::uint32_t offset, std::uint32_t& start, unsigned short& length) const;
    // The offset `delta` lines below (above, for a negative delta) at the same column, or at the end of
    // a shorter line. Down from the last line is the end of the text; up from the first, the first.
    std::uint32_t GetLineRelOfs(std::uint32_t offset, std::int32_t delta) const;
    // The LF characters in [from, min(to, length)).
    std::uint32_t GetNumLines(std::uint32_t from, std::uint32_t to) const;
    // Copies a line with its CR LF, at most max characters, and a zero: the destination holds max + 1
    // bytes. The characters copied; 0 and an empty text for a missing line.
    unsigned short GetTextLine(unsigned short line, char* destination, unsigned short max) const;
    // The first match of the pattern at or after start, stored back into start; 0 when there is none.
    // Without matchCase, a-z and A-Z compare equal; with wholeWord, a match next to an ASCII letter or
    // digit does not count.
    int Search(const char* pattern, std::uint32_t& start, int matchCase, int wholeWord) const;

    KxRenderableData* Dup() override;
    // The text format and the framework's three formats.
    int IsRenderable(const KxFormat& format) override;

private:
    const char* Chars() const { return reinterpret_cast<const char*>(lpData); }
    // The offset after the LF before `offset`, or 0.
    std::uint32_t LineStart(std::uint32_t offset) const;
    // The offset of the first CR at or after `offset`, or the length.
    std::uint32_t NextCR(std::uint32_t offset) const;
};
