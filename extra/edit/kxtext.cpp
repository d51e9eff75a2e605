/*
 * Answers the editor's line and search questions by scanning the character block directly; no
 * table of lines is kept, so edits have nothing to update, but finding a line costs a scan from
 * the start of the text. Reading and changing characters is left to the base class's data calls.
 * LineStart and NextCR find the two ends of a line, and the methods that measure lines or move
 * between them build on these. They rely on each line break being a CR followed by an LF.
 */
#include <kx/extra/edit/kxtext.h>

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char CR = 13;
constexpr char LF = 10;

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Counts the terminating zero, so "ab" gives 3, while a null pointer gives 0.
std::uint32_t Length(const char* text) {
    return text ? static_cast<std::uint32_t>(std::strlen(text) + 1) : 0;
}

} // namespace

KxText::KxText(const char* text, unsigned short flags)
    : KxMemoryData(KX_TYPE_TEXT, text, Length(text), flags) {}

KxRenderableData* KxText::Dup() {
    return new KxText(*this);
}

int KxText::IsRenderable(const KxFormat& format) {
    const unsigned short id = format.GetID();
    return id == CF_TEXT || id == KX_FORMAT_DEFAULT || id == KX_FORMAT_FILE || id == KX_FORMAT_LISTBOX;
}

std::uint32_t KxText::GetText(char* destination, std::uint32_t start, std::uint32_t count) const {
    const std::uint32_t copied = GetData(start, destination, count);
    destination[copied] = '\0';
    return copied;
}

std::uint32_t KxText::SetText(const char* source, std::uint32_t offset, std::uint32_t count, int insert) {
    return SetData(offset, source, count, insert);
}

std::uint32_t KxText::DeleteText(std::uint32_t offset, std::uint32_t count) {
    return DeleteData(offset, count);
}

// Needs an offset no larger than the length. An offset between CR and LF still belongs to the line
// they end: in "ab", CR, LF, "cd", offset 3 gives 0 and offset 4 gives 4.
std::uint32_t KxText::LineStart(std::uint32_t offset) const {
    const char* text = Chars();
    while (offset > 0 && text[offset - 1] != LF)
        --offset;
    return offset;
}

std::uint32_t KxText::NextCR(std::uint32_t offset) const {
    // The range test also keeps memchr from being called on a missing block when the length is 0.
    const void* cr = offset < dwLen ? std::memchr(Chars() + offset, CR, dwLen - offset) : nullptr;
    return cr ? static_cast<std::uint32_t>(static_cast<const char*>(cr) - Chars()) : dwLen;
}

std::uint32_t KxText::GetLineOfs(std::uint32_t line) const {
    if (!lpData)
        return KX_TEXT_NO_LINE;
    std::uint32_t offset = 0;
    for (; line > 0; --line) {
        const void* lf = offset < dwLen ? std::memchr(Chars() + offset, LF, dwLen - offset) : nullptr;
        if (!lf)
            return KX_TEXT_NO_LINE;
        offset = static_cast<std::uint32_t>(static_cast<const char*>(lf) - Chars()) + 1;
    }
    return offset;
}

int KxText::GetLineStartLen(std::uint32_t offset, std::uint32_t& start, unsigned short& length) const {
    if (offset > dwLen) {
        start = dwLen;
        length = 0;
        return 0;
    }
    start = LineStart(offset);
    // A plain NextCR from the LF would run on to the end of the following line, so that case steps
    // back to the CR. In "ab", CR, LF, "cd", offset 3 gives end 2 and length 2.
    std::uint32_t end = dwLen;
    if (offset < dwLen && Chars()[offset] == LF)
        end = offset > start ? offset - 1 : start; // between the CR and the LF that end the line
    else if (offset == dwLen || Chars()[offset] == CR)
        end = offset;
    else
        end = NextCR(offset);
    // Capped before the cast, as a length of 65536 would otherwise wrap to 0.
    length = static_cast<unsigned short>(std::min<std::uint32_t>(end - start, 0xFFFF));
    return 1;
}

std::uint32_t KxText::GetLineRelOfs(std::uint32_t offset, std::int32_t delta) const {
    if (!lpData || (offset == 0 && delta <= 0))
        return 0;
    offset = std::min(offset, dwLen);
    std::uint32_t line = LineStart(offset);
    const std::uint32_t column = offset - line;
    if (delta < 0) {
        // The line start minus 2 is the CR ending the line above, from where LineStart finds that
        // line's beginning. In "abc", CR, LF, "de", offset 7 is column 2 of the line at 5; one
        // line up gives start 0 and result 2.
        for (std::int64_t n = delta; n < 0 && line > 0; ++n)
            line = LineStart(line >= 2 ? line - 2 : 0);
    } else {
        for (std::int32_t n = delta; n > 0 && line < dwLen; --n) {
            // On the last line NextCR gives the length; the loop then stops there, and no room for
            // a column remains.
            line = NextCR(line);
            if (line < dwLen)
                line = std::min(line + 2, dwLen);
        }
    }
    const std::uint32_t end = NextCR(line);
    return line + std::min(column, end - line);
}

std::uint32_t KxText::GetNumLines(std::uint32_t from, std::uint32_t to) const {
    if (!lpData || from >= dwLen)
        return 0;
    to = std::min(to, dwLen);
    if (to <= from)
        return 0;
    return static_cast<std::uint32_t>(std::count(Chars() + from, Chars() + to, LF));
}

unsigned short KxText::GetTextLine(unsigned short line, char* destination, unsigned short max) const {
    destination[0] = '\0';
    const std::uint32_t start = GetLineOfs(line);
    // The empty line after a final CR LF starts at the length, so it ends here too and memchr gets
    // a non-empty range.
    if (start == KX_TEXT_NO_LINE || start >= dwLen)
        return 0;
    const void* lf = std::memchr(Chars() + start, LF, dwLen - start);
    const std::uint32_t end =
        lf ? static_cast<std::uint32_t>(static_cast<const char*>(lf) - Chars()) + 1 : dwLen;
    return static_cast<unsigned short>(
        GetText(destination, start, std::min<std::uint32_t>(end - start, max)));
}

int KxText::Search(const char* pattern, std::uint32_t& start, int matchCase, int wholeWord) const {
    const std::uint32_t length = pattern ? static_cast<std::uint32_t>(std::strlen(pattern)) : 0;
    // Rejecting a pattern longer than the text keeps dwLen - length in the loop below from
    // wrapping around.
    if (!lpData || length == 0 || start >= dwLen || length > dwLen)
        return 0;
    const char* text = Chars();
    const auto same = [matchCase](char a, char b) { return matchCase ? a == b : Folded(a) == Folded(b); };
    for (std::uint32_t at = start; at <= dwLen - length; ++at) {
        if (!std::equal(pattern, pattern + length, text + at, same))
            continue;
        // Either end of the text counts as a word boundary. Searching "concat cat" for "cat" as a
        // whole word rejects offset 3, which follows an "n", and accepts 7.
        if (wholeWord &&
            ((at > 0 && IsWordChar(text[at - 1])) || (at + length < dwLen && IsWordChar(text[at + length]))))
            continue;
        start = at;
        return 1;
    }
    return 0;
}
