// The editing lock: a salted slow hash, entries compared with it and wiped.
#include <password_store.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Copies the text into a writable buffer, because Matches wipes what it is given. The buffer has
// the size of a stored value, as the forged hash below goes through it too.
BOOL Matches(const StoredPassword& password, const char* text) {
    char entry[kStoredPasswordSize];
    std::strcpy(entry, text);
    return password.Matches(entry);
}

TEST(Password, AChangedPasswordIsHashedWithASaltAndTheEntryWiped) {
    StoredPassword first;
    StoredPassword second;
    char entry[kPasswordEntrySize] = "eighteen chars max";
    ASSERT_TRUE(first.Change(entry));
    // Checks the whole buffer, since clearing only the first character would leave the rest of the
    // password in memory.
    EXPECT_TRUE(std::all_of(entry, entry + sizeof entry, [](char c) { return c == '\0'; }));
    // The first Change has wiped the entry, so it must be filled again.
    std::strcpy(entry, "eighteen chars max");
    ASSERT_TRUE(second.Change(entry));

    EXPECT_TRUE(first.IsSet());
    EXPECT_TRUE(first.NeedsWriting());
    EXPECT_TRUE(std::string(first.Text()).starts_with("$argon2id$"));
    // The same password gives two different texts, yet each still matches it.
    EXPECT_STRNE(first.Text(), second.Text()) << "salted";
    EXPECT_TRUE(Matches(first, "eighteen chars max"));
    EXPECT_TRUE(Matches(second, "eighteen chars max"));
    EXPECT_FALSE(Matches(first, "Eighteen chars max"));
    EXPECT_FALSE(Matches(first, ""));
}

TEST(Password, TheEntryIsWipedWhetherItMatchesOrNot) {
    StoredPassword password;
    char entry[kPasswordEntrySize] = "right";
    password.Change(entry);
    for (const char* text : {"right", "wrong"}) {
        std::strcpy(entry, text);
        password.Matches(entry);
        EXPECT_TRUE(std::all_of(entry, entry + sizeof entry, [](char c) { return c == '\0'; })) << text;
    }
}

TEST(Password, AnEmptyEntryRemovesTheLock) {
    StoredPassword password;
    char entry[kPasswordEntrySize] = "";
    password.Change(entry);
    EXPECT_FALSE(password.NeedsWriting()) << "there was no lock";
    std::strcpy(entry, "lock");
    password.Change(entry);
    // Marks the lock as saved, so that a need for writing seen below can only come from its
    // removal.
    password.Written();
    entry[0] = '\0';
    password.Change(entry);
    EXPECT_FALSE(password.IsSet());
    EXPECT_TRUE(password.NeedsWriting());
    EXPECT_STREQ(password.Text(), "");
}

TEST(Password, AHashedValueIsToldFromAPlainOne) {
    EXPECT_TRUE(IsHashedPassword("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"));
    // Both Argon2 variants count as hashed; without the leading dollar sign a value is plain text.
    EXPECT_TRUE(IsHashedPassword("$argon2i$v=19$m=32768,t=4,p=1$c2FsdA$aGFzaA"));
    EXPECT_FALSE(IsHashedPassword("argon2id"));
    EXPECT_FALSE(IsHashedPassword("secret"));
    StoredPassword forged;
    char value[] = "$argon2id$not a hash";
    forged.Load(value);
    // The prefix alone makes this a hashed value, so the bar stays locked instead of falling open
    // on a damaged entry.
    EXPECT_TRUE(forged.IsSet());
    EXPECT_FALSE(Matches(forged, "$argon2id$not a hash")) << "a broken hash matches nothing";
}

} // namespace
