#pragma once

#include <QColor>
#include <QtGlobal>

namespace tbn {

// Colours are kept as the original stored them: OLE colour values 0x00BBGGRR (red in the low byte), or a
// system colour when the high bit is set (0x80000000 plus the index of the system colour, 0x8000000F
// for the button face). This is the one place where they become Qt colours.

constexpr quint32 oleRgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

// The value (0x00BBGGRR) of a system colour by its index: a fixed table, the colours the program's pictures
// and defaults were drawn against, so the program looks the same on every desktop; -1 for an unknown index.
int SystemColorValue(int index);
// The colour for an OLE value; a system colour comes from the fixed table (black when unknown).
QColor oleToQColor(quint32 ole);
// The OLE value of a colour (never a system colour; alpha is dropped).
quint32 qColorToOle(const QColor& color);

// The program's palette.
namespace palette {
constexpr quint32 Sand = 0xA2CADD;     // RGB(221, 202, 162): text box background, tool tips
constexpr quint32 SandDark = 0x90B7C9; // RGB(201, 183, 144): frames
constexpr quint32 Cream = 0xCBE4F0;    // RGB(240, 228, 203): text box background with the focus
constexpr quint32 Umber = 0x292A33;    // RGB(51, 42, 41): text, window backgrounds
constexpr quint32 Rust = 0x2E5CAA;     // RGB(170, 92, 46): selection, highlighted buttons
constexpr quint32 Paper = 0xF2F8FB;    // RGB(251, 248, 242): text on rust
constexpr quint32 Mist = 0xEBEFF7;     // RGB(247, 239, 235): captions on highlighted buttons
} // namespace palette

} // namespace tbn
