#pragma once

#include <QString>

namespace tbn {

// Stored passwords: a salted PBKDF2-SHA256 hash in one text,
//     "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
// A stored value without that prefix comes from an old database or backup and holds the password itself.

// A new hash of the password with a fresh random salt.
QString HashPassword(const QString& password);
// True when the stored value is a hash made by HashPassword (it starts with the prefix).
bool IsPasswordHash(const QString& stored);
// True when the password matches the stored value. A stored value without the prefix is compared as it
// stands (exactly, letter case counts). needsRehash (when given) is set when the password matched a value
// that should be replaced by HashPassword(password): a plain value, or a hash with fewer iterations than
// new hashes get. A malformed hash never matches.
bool VerifyPassword(const QString& password, const QString& stored, bool* needsRehash = nullptr);

} // namespace tbn
