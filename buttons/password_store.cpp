/*
 * Turns entered passwords into libsodium hash texts and checks later entries against them. Load
 * and Change replace `text_` through Hash, and Matches verifies against it. `changed_` stays set
 * until Written is called, so a replaced text is known to need saving. Plain passwords are
 * overwritten in the caller's buffer, which therefore has to be writable.
 */
#include "password_store.h"

#include <sodium.h>

#include <cstring>

// The buffers are handed to libsodium and copied whole, so their size has to be exactly the one it
// requires.
static_assert(kStoredPasswordSize == crypto_pwhash_STRBYTES);

namespace {

// Hashes `entry` into `out` and wipes the entry; FALSE when there was no memory for it.
BOOL Hash(LPSTR entry, char (&out)[kStoredPasswordSize]) {
    const std::size_t length = std::strlen(entry);
    // sodium_init returns 1 when the library is already initialised, so repeated calls pass this
    // test as well.
    const BOOL hashed =
        sodium_init() >= 0 && crypto_pwhash_str(out, entry, length, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(entry, length);
    return hashed;
}

BOOL StartsWith(LPCSTR text, LPCSTR prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

BOOL IsHashedPassword(LPCSTR value) {
    return StartsWith(value, crypto_pwhash_argon2id_STRPREFIX) ||
           StartsWith(value, crypto_pwhash_argon2i_STRPREFIX);
}

void StoredPassword::Load(LPSTR value) {
    changed_ = FALSE;
    if (!value[0] || IsHashedPassword(value)) {
        std::strncpy(text_, value, sizeof text_ - 1);
        text_[sizeof text_ - 1] = '\0';
        return;
    }
    char hashed[kStoredPasswordSize];
    // Measured before Hash zeroes the text, after which strlen would give 0.
    const std::size_t length = std::strlen(value);
    std::strncpy(text_, value, sizeof text_ - 1); // kept only if it cannot be hashed: then nothing matches it
    text_[sizeof text_ - 1] = '\0';
    if (Hash(value, hashed)) {
        std::memcpy(text_, hashed, sizeof text_);
        changed_ = TRUE;
    }
    sodium_memzero(value, length);
}

BOOL StoredPassword::Change(LPSTR entry) {
    if (!entry[0]) {
        // Removing a lock that is not there asks for no write, while an earlier unsaved change
        // stays pending.
        changed_ = changed_ || IsSet();
        text_[0] = '\0';
        return TRUE;
    }
    char hashed[kStoredPasswordSize];
    if (!Hash(entry, hashed))
        return FALSE;
    std::memcpy(text_, hashed, sizeof text_);
    changed_ = TRUE;
    return TRUE;
}

BOOL StoredPassword::Matches(LPSTR entry) const {
    const std::size_t length = std::strlen(entry);
    // An empty or plain `text_` fails the first test, so it matches no entry.
    const BOOL matches =
        IsHashedPassword(text_) && sodium_init() >= 0 && crypto_pwhash_str_verify(text_, entry, length) == 0;
    sodium_memzero(entry, length);
    return matches;
}
