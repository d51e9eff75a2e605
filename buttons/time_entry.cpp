/*
 * Converts between typed times and minutes after midnight, where 0 stands for no time; "0:00"
 * therefore gives the same value as a blank entry.
 */
#include "time_entry.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads blanks, digits, blanks from `text` up to `end`; FALSE unless there is at least one digit
// and nothing else.
BOOL ParseNumber(LPCSTR text, LPCSTR end, int& value) {
    while (text < end && *text == ' ')
        ++text;
    if (text == end || *text < '0' || *text > '9')
        return FALSE;
    value = 0;
    // The caller's limit of 5 characters keeps this far from overflow.
    while (text < end && *text >= '0' && *text <= '9')
        value = value * 10 + (*text++ - '0');
    while (text < end && *text == ' ')
        ++text;
    return text == end;
}

} // namespace

BOOL ParseTimeEntry(LPCSTR entry, WORD& minutes) {
    const std::size_t length = std::strlen(entry);
    // Tested before the length, so a longer run of blanks is accepted too; for "" both sides are
    // 0.
    if (std::strspn(entry, " ") == length) {
        minutes = 0;
        return TRUE;
    }
    const char* colon = std::strchr(entry, ':');
    if (length > 5 || !colon)
        return FALSE;
    int hours = 0;
    int minute = 0;
    if (!ParseNumber(entry, colon, hours) || !ParseNumber(colon + 1, entry + length, minute))
        return FALSE;
    if (hours > 23 || minute > 59)
        return FALSE;
    // "9:5" gives 9 * 60 + 5 = 545, which FormatClock shows as " 9:05".
    minutes = WORD(hours * 60 + minute);
    return TRUE;
}

void FormatClock(int minutes, char (&text)[kTimeEntrySize]) {
    // The remainder by 100 keeps the hours within two digits.
    std::snprintf(text, sizeof text, "%2d:%02d", minutes / 60 % 100, minutes % 60);
}

void FormatTimeEntry(WORD minutes, char (&text)[kTimeEntrySize]) {
    if (minutes == 0)
        text[0] = '\0';
    else
        FormatClock(minutes, text);
}
