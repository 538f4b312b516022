#pragma once

#include "Canvas.h"

#include <Qt>
#include <QColor>
#include <cstdint>

namespace tbn {

// Colour values are 32-bit OLE colours: an RGB value 0x00BBGGRR (red in the low byte), or a system colour
// with the high bit set and its index in the low bits (0x8000000F is the button face).

// The RGB value of an OLE colour; system colours come from one fixed table. -1 when the value names
// nothing (an unknown system colour, an unknown high byte).
int TranslateColor(int OleColor, int hPal = 0);
// The fixed table: the RGB value of system colour index (0 to 30), or -1.
int SystemColor(int index);
// Mixes two colours: Alpha is the weight of Color1 (255 gives Color1, 0 gives Color2). A colour that does
// not translate counts as black.
int BlendColors(int Color1, int Color2, int Alpha);
QColor toQColor(int rgb);

// The corner record of a gradient: channels in the high byte of 16 bits.
struct TriVertex
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
    std::int16_t Alpha = 0;
};
void SetVertexColor(TriVertex& Vertex, int RGBColor);
void ColorChannel16(std::int16_t& Target, int Value);

// Fills the rectangle with a four-corner gradient: Color1 top left, Color2 top right, Color3 bottom left,
// Color4 bottom right (Color1 = Color3 and Color2 = Color4 shade left to right; Color1 = Color2 and
// Color3 = Color4 top to bottom). A colour that does not translate counts as black.
void GradientRect(Canvas& canvas, const Rect& rect, int Color1, int Color2, int Color3, int Color4);
// The colour the four-corner gradient over rect gives the pixel (x, y).
int GradientColorAt(const Rect& rect, int topLeft, int topRight, int bottomLeft, int bottomRight, int x, int y);

// The DrawText flags the list's painting uses.
namespace dt {
constexpr int Left = 0;
constexpr int Center = 0x1;
constexpr int Right = 0x2;
constexpr int VCenter = 0x4;
constexpr int Bottom = 0x8;
constexpr int WordBreak = 0x10;
constexpr int SingleLine = 0x20;
constexpr int ExpandTabs = 0x40;
constexpr int NoClip = 0x100;
constexpr int CalcRect = 0x400;
constexpr int NoPrefix = 0x800;
constexpr int PathEllipsis = 0x4000;
constexpr int EndEllipsis = 0x8000;
constexpr int WordEllipsis = 0x40000;
} // namespace dt

// How DrawText flags are drawn with Qt.
struct QtTextFormat
{
    int flags = 0;                         // Qt::AlignmentFlag and Qt::TextFlag values for QPainter::drawText
    Qt::TextElideMode elide = Qt::ElideNone; // applied to each line that does not fit
    bool clip = true;                      // drawing is clipped to the rectangle
    bool singleLine = false;               // line breaks do not start new lines
};
// Horizontal alignment from DT_CENTER/DT_RIGHT; vertical centring (and bottom) only with DT_SINGLELINE;
// DT_WORDBREAK wraps; the ellipsis flags elide at the end (end and word ellipsis) or in the middle (path
// ellipsis); without DT_NOPREFIX "&" marks a mnemonic; DT_NOCLIP draws beyond the rectangle.
QtTextFormat toQtTextFormat(int dtFlags);

// Draws a text into the rectangle with the surface's font and text colour; an empty text is not drawn.
void DrawTextAuto(Canvas& canvas, const QString& Text, Rect& rect, int Format);

// Takes a trace text and discards it.
void DebugOut(const QString& Text);

// Set when any list starts a row drag.
inline bool DragStarted = false;

} // namespace tbn
