/*
 * Moves the bar's settings and buttons between memory and a private profile through the Windows
 * profile functions. Reading passes the value in memory as the default for an absent key, so the
 * records must hold usable values before ReadProfile is called. Writing goes through WriteValue,
 * which compares with the file first; the password instead relies on its own changed flag. The
 * write functions try every key even after one has failed, and report the failures as a single
 * result.
 */
#include "profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kCoordinates = "Coordinates";
// The order is that of `settings.corners`; changing it would attach saved corners to the wrong
// keys.
constexpr const char* kCornerKeys[kCornerCount] = {"CornerUL", "CornerUR", "CornerLL", "CornerLR"};

struct ButtonSection {
    // Indexes count from 0 and sections from 1: index 0 is "BUTTON 1".
    explicit ButtonSection(int index) { std::snprintf(name, sizeof name, "BUTTON %1d", index + 1); }
    char name[24];
};

// Builds a slot's key, also counted from 1: "Time" and slot 0 give "Time_1", Monday's time. Used
// as a temporary, its `name` lives until the end of the full expression, long enough for the call
// that receives it.
struct SlotKey {
    SlotKey(LPCSTR base, int slot) { std::snprintf(name, sizeof name, "%s_%1d", base, slot + 1); }
    char name[32];
};

// The result is cut to 16 bits: 65541 in the file would be read as 5.
WORD ReadWord(LPCSTR section, LPCSTR key, int current, LPCSTR file) {
    return WORD(GetPrivateProfileInt(section, key, current, file));
}

void ReadPoint(LPCSTR keyX, LPCSTR keyY, POINT& point, LPCSTR file) {
    point.x = ReadWord(kCoordinates, keyX, point.x, file);
    point.y = ReadWord(kCoordinates, keyY, point.y, file);
}

// A last run is a 32-bit number of seconds, more than the 16 bits of GetPrivateProfileInt.
LONG ReadSeconds(LPCSTR section, LPCSTR key, LONG current, LPCSTR file) {
    // Holds the longest 32-bit value, "-2147483648", which is 11 characters and a terminator.
    char text[16];
    GetPrivateProfileString(section, key, "", text, sizeof text, file);
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // `end == text` means that no number was found, as with an absent key, which reads as an empty
    // text. A number outside LONG, such as 3000000000, also keeps the current value instead of
    // being cut down.
    if (end == text || value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
        return current;
    return LONG(value);
}

// Writes a key unless the file holds that value already: every write goes to the disk.
BOOL WriteValue(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    // Stands in for an absent key, so that it differs from a key with an empty value: writing ""
    // to an absent key still creates it.
    constexpr const char* kMissing = "\x01";
    char current[kStoredPasswordSize + 8];
    GetPrivateProfileString(section, key, kMissing, current, sizeof current, file);
    return std::strcmp(current, value) == 0 || WritePrivateProfileString(section, key, value, file);
}

// The leading zero is part of the compared text: 5 is written as "05", and a file that holds "5"
// is rewritten once.
BOOL WriteNumber(LPCSTR section, LPCSTR key, int value, LPCSTR file) {
    char text[16];
    std::snprintf(text, sizeof text, "0%d", value);
    return WriteValue(section, key, text, file);
}

BOOL WriteSeconds(LPCSTR section, LPCSTR key, LONG value, LPCSTR file) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    return WriteValue(section, key, text, file);
}

void ReadButton(LPCSTR file, int index, ButtonRecord& button) {
    const ButtonSection section(index);
    // The button's own name is the default here, so the result goes to a separate buffer and is
    // copied afterwards; source and destination of the call must not be the same memory.
    char name[kNameSize];
    GetPrivateProfileString(section.name, "Name", button.name, name, sizeof name, file);
    std::memcpy(button.name, name, sizeof name);
    char path[kPathSize];
    GetPrivateProfileString(section.name, "Path", button.path, path, sizeof path, file);
    std::memcpy(button.path, path, sizeof path);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        TimerSlot& timer = button.slots[slot];
        timer.time = ReadWord(section.name, SlotKey("Time", slot).name, timer.time, file);
        timer.active = ReadWord(section.name, SlotKey("Active", slot).name, timer.active, file);
        timer.once = ReadWord(section.name, SlotKey("Once", slot).name, timer.once, file);
        timer.lastRun = ReadSeconds(section.name, SlotKey("LastActiveTime", slot).name, timer.lastRun, file);
    }
}

} // namespace

void ReadProfile(LPCSTR file, BarSettings& settings, ButtonRecords& buttons) {
    settings.horizontal = ReadWord(kCoordinates, "Horizontal", settings.horizontal, file);
    char password[kStoredPasswordSize];
    GetPrivateProfileString(kCoordinates, "Password", settings.password.Text(), password, sizeof password,
                            file);
    // Load may replace a plain password by its hash and mark it changed, and the next
    // WriteCoordinates then saves the hash. An absent key hands the present text back to Load.
    settings.password.Load(password);
    settings.keepOnTop = ReadWord(kCoordinates, "KeepOnTop", settings.keepOnTop, file);
    for (int corner = 0; corner < kCornerCount; ++corner)
        settings.corners[corner] =
            ReadWord(kCoordinates, kCornerKeys[corner], settings.corners[corner], file);
    ReadPoint("EditX", "EditY", settings.editPosition, file);
    ReadPoint("PrefX", "PrefY", settings.prefPosition, file);
    // Has to follow the reading of "Horizontal", since the default depends on the orientation, and
    // precede ReadPoint, which keeps this default for an absent coordinate.
    settings.barPosition = DefaultBarPosition(settings.horizontal);
    ReadPoint("BBarX", "BBarY", settings.barPosition, file);
    settings.sizeVariant = DefaultSizeVariant(settings.horizontal);
    // Copied after "EditX" and "EditY" were read, so that it follows the saved place.
    settings.timerPosition = settings.editPosition;
    for (int index = 0; index < kButtonCount; ++index)
        ReadButton(file, index, buttons[index]);
}

BOOL WriteCoordinates(LPCSTR file, BarSettings& settings) {
    BOOL written = WriteNumber(kCoordinates, "Horizontal", settings.horizontal, file);
    // The flag is cleared only after a successful write, so a failed one is tried again at the
    // next save.
    if (settings.password.NeedsWriting()) {
        const BOOL passwordWritten =
            WritePrivateProfileString(kCoordinates, "Password", settings.password.Text(), file);
        if (passwordWritten)
            settings.password.Written();
        written = written && passwordWritten;
    }
    // The call stands to the left of `&&` on purpose: with `written` first, one failure would skip
    // all later writes.
    written = WriteNumber(kCoordinates, "KeepOnTop", settings.keepOnTop, file) && written;
    for (int corner = 0; corner < kCornerCount; ++corner)
        written = WriteNumber(kCoordinates, kCornerKeys[corner], settings.corners[corner], file) && written;
    written = WriteNumber(kCoordinates, "EditX", settings.editPosition.x, file) && written;
    written = WriteNumber(kCoordinates, "EditY", settings.editPosition.y, file) && written;
    written = WriteNumber(kCoordinates, "BBarX", settings.barPosition.x, file) && written;
    written = WriteNumber(kCoordinates, "BBarY", settings.barPosition.y, file) && written;
    return written;
}

BOOL WriteButton(LPCSTR file, int index, const ButtonRecord& button) {
    const ButtonSection section(index);
    BOOL written = WriteValue(section.name, "Name", button.name, file);
    // As in WriteCoordinates, the call comes first so that an earlier failure does not skip it.
    written = WriteValue(section.name, "Path", button.path, file) && written;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const TimerSlot& timer = button.slots[slot];
        written = WriteNumber(section.name, SlotKey("Time", slot).name, timer.time, file) && written;
        written = WriteNumber(section.name, SlotKey("Active", slot).name, timer.active, file) && written;
        written = WriteNumber(section.name, SlotKey("Once", slot).name, timer.once, file) && written;
        written =
            WriteSeconds(section.name, SlotKey("LastActiveTime", slot).name, timer.lastRun, file) && written;
    }
    return written;
}
