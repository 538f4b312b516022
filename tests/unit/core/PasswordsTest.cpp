/*
 * Unit tests for password storage: HashPassword returns a salted PBKDF2-SHA256 string whose fields
 * are separated by $, and VerifyPassword accepts that form as well as an older stored plain value.
 * Its optional out flag reports when the stored value should be replaced by a fresh hash: after a
 * matching plain value, or after a hash that uses fewer iterations than new hashes get.
 */
#include "core/Passwords.h"

#include <gtest/gtest.h>

using namespace tbn;

TEST(Passwords, HashIsSaltedAndVerifies)
{
    const QString a = HashPassword("Wexqo");
    const QString b = HashPassword("Wexqo");
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_NE(a, b); // a fresh salt each time
    EXPECT_FALSE(a.contains("Wexqo"));
    bool rehash = true;
    EXPECT_TRUE(VerifyPassword("Wexqo", a, &rehash));
    EXPECT_FALSE(rehash);
    EXPECT_TRUE(VerifyPassword("Wexqo", b));
    EXPECT_FALSE(VerifyPassword("wexqo", a));
    // An empty password does not match a real hash.
    EXPECT_FALSE(VerifyPassword("", a));
    EXPECT_TRUE(VerifyPassword("Grüße", HashPassword("Grüße")));
}

TEST(Passwords, AStoredPlainValueIsComparedAsItStandsAndAsksForARehash)
{
    bool rehash = false;
    EXPECT_TRUE(VerifyPassword("Wexqo", "Wexqo", &rehash));
    EXPECT_TRUE(rehash);
    EXPECT_FALSE(VerifyPassword("wexqo", "Wexqo", &rehash));
    // A failed match resets the flag to false.
    EXPECT_FALSE(rehash);
    EXPECT_FALSE(VerifyPassword("Wexqo ", "Wexqo", &rehash));
    // An empty stored value matches an empty input.
    EXPECT_TRUE(VerifyPassword("", "", &rehash)); // an old row with an empty password
}

TEST(Passwords, AKnownHashVerifiesAndMalformedHashesNeverMatch)
{
    // PBKDF2-HMAC-SHA256("Wexqo", "0123456789abcdef", 1000 iterations, 32 bytes), made with another tool.
    const QString known = "pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$"
                          "/UKG4bN7x04BXHit1yKxhsGdw1W1OypKANLCkLUtjzg=";
    bool rehash = false;
    EXPECT_TRUE(VerifyPassword("Wexqo", known, &rehash));
    EXPECT_TRUE(rehash); // fewer iterations than new hashes get
    // Each malformed string must fail: missing fields, an iteration count that is not a number or
    // is zero, and salt text that is not valid base64.
    for (const char* bad : {"pbkdf2-sha256$", "pbkdf2-sha256$1000$MDEy", "pbkdf2-sha256$x$MDEy$MDEy",
                            "pbkdf2-sha256$0$MDEyMzQ1Njc4OWFiY2RlZg==$/UKG4bN7x04BXHit1yKxhsGdw1W1OypKANLCkLUtjzg=",
                            "pbkdf2-sha256$1000$!!!$/UKG4bN7x04BXHit1yKxhsGdw1W1OypKANLCkLUtjzg="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VerifyPassword("Wexqo", bad));
        EXPECT_FALSE(VerifyPassword(bad, bad)); // a malformed hash is never compared as plain text
    }
}
