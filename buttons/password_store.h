// The bar's editing lock as the profile keeps it: a salted slow one-way hash (argon2id), in the text
// form "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>" that tells it from a password written in
// plain; empty for no lock. Entered passwords are compared with the hash and wiped after use.
#pragma once

#include <windows.h>

constexpr int kPasswordEntrySize = 19;   // at most 18 characters entered
constexpr int kStoredPasswordSize = 128; // the hashed text form with its terminator

class StoredPassword {
public:
    // The profile's value: the hashed form is taken as it is; any other text is the password
    // itself, which is hashed now (and wiped from `value`) and will be written back hashed.
    void Load(LPSTR value);
    // A new password from the preferences; an empty one removes the lock. The entry is wiped.
    // FALSE when it could not be hashed: the lock stays as it was.
    BOOL Change(LPSTR entry);
    // Whether `entry` is the password; the entry is wiped either way.
    BOOL Matches(LPSTR entry) const;

    BOOL IsSet() const { return text_[0] != '\0'; }
    // The text to write to the profile, and whether it differs from what the profile holds.
    LPCSTR Text() const { return text_; }
    BOOL NeedsWriting() const { return changed_; }
    void Written() { changed_ = FALSE; }

private:
    char text_[kStoredPasswordSize] = "";
    BOOL changed_ = FALSE;
};

// Whether a profile value is in the hashed form.
BOOL IsHashedPassword(LPCSTR value);
