#pragma once

#include <QByteArray>
#include <QString>

namespace tbn::cp1252 {

// Windows-1252, the code page of the files the program shares with its Windows predecessor (backups,
// the customer export, language files). Bytes without a character in the code page (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, so every byte survives a round trip.
QString decode(const QByteArray& bytes);
// Characters the code page cannot hold become "?".
QByteArray encode(const QString& text);
// The byte of the character (a code point) in the code page; -1 when the code page lacks it.
int byteOf(char32_t codePoint);
// True when every character of the text survives encode().
bool canEncode(const QString& text);

} // namespace tbn::cp1252
