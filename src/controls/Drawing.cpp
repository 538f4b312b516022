/*
 * Converts OLE colour values to RGB and supplies the colour, gradient and text-format helpers the
 * list's painting uses. TranslateColor is the common entry: BlendColors and GradientRect pass
 * every input through it and treat -1 as black, while GradientColorAt works on RGB values already
 * translated. Channels are read from the 0x00BBGGRR layout, red in the low byte.
 */
#include "Drawing.h"

#include "platform/Variant.h"
#include "platform/gui/OleColor.h"

#include <algorithm>
#include <cmath>

namespace tbn {
namespace {

int translatedOrBlack(int color)
{
    const int t = TranslateColor(color);
    return t == -1 ? 0 : t;
}

int channel(int color, int shift)
{
    return (color >> shift) & 0xFF;
}

} // namespace

int SystemColor(int index)
{
    return SystemColorValue(index);
}

int TranslateColor(int OleColor, int)
{
    // The high byte picks the kind: for 0x80 the low 16 bits are the system colour index, so
    // 0x8000000F looks up index 15; any high byte not listed gives -1.
    const auto value = static_cast<std::uint32_t>(OleColor);
    switch (value >> 24) {
    case 0x00: // RGB
    case 0x01: // palette index (no palette is used)
    case 0x02: // palette-relative RGB
        return OleColor;
    case 0x80:
        return SystemColor(static_cast<int>(value & 0xFFFF));
    default:
        return -1;
    }
}

int BlendColors(int Color1, int Color2, int Alpha)
{
    const int c1 = translatedOrBlack(Color1);
    const int c2 = translatedOrBlack(Color2);
    int result = 0;
    // Each channel mixes as (255 - Alpha) * c2 / 255 + c1 * Alpha / 255: with Alpha 128, red 255
    // in c1 and 0 in c2, the red is 128.0, then clamped to 0..255.
    for (int shift : {0, 8, 16}) {
        const double v = static_cast<double>((255 - Alpha) * channel(c2, shift)) / 255 +
                         static_cast<double>(channel(c1, shift) * Alpha) / 255;
        const int c = std::clamp(static_cast<int>(roundHalfEven(v)), 0, 255);
        result |= c << shift;
    }
    return result;
}

QColor toQColor(int rgbValue)
{
    return QColor(channel(rgbValue, 0), channel(rgbValue, 8), channel(rgbValue, 16));
}

void ColorChannel16(std::int16_t& Target, int Value)
{
    // Values from 0x8000 up do not fit a signed 16-bit field, so bits 8 to 14 are kept and the
    // sign bit set, giving the same bit pattern: 0xFF00 is stored as -256.
    if (Value < 0x8000) Target = static_cast<std::int16_t>(Value);
    else Target = static_cast<std::int16_t>(static_cast<std::uint16_t>((Value & 0x7F00) | 0x8000));
}

void SetVertexColor(TriVertex& Vertex, int RGBColor)
{
    ColorChannel16(Vertex.Red, (RGBColor & 0xFF) * 256);
    ColorChannel16(Vertex.Green, RGBColor & 0xFF00);
    ColorChannel16(Vertex.Blue, ((RGBColor >> 16) & 0xFF) * 256);
}

void GradientRect(Canvas& canvas, const Rect& rect, int Color1, int Color2, int Color3, int Color4)
{
    canvas.gradientRect(rect, translatedOrBlack(Color1), translatedOrBlack(Color2), translatedOrBlack(Color3),
                        translatedOrBlack(Color4));
}

int GradientColorAt(const Rect& rect, int topLeft, int topRight, int bottomLeft, int bottomRight, int x, int y)
{
    // u and v place the point across the rectangle as 0..1; an empty width or height counts as 0
    // and points outside are clamped to the edge.
    const double u = rect.width() > 0 ? std::clamp(double(x - rect.left) / rect.width(), 0.0, 1.0) : 0.0;
    const double v = rect.height() > 0 ? std::clamp(double(y - rect.top) / rect.height(), 0.0, 1.0) : 0.0;
    // Upper-right triangle (top left, top right, bottom right) or lower-left (top left, bottom right, bottom left).
    double wTL, wTR, wBR, wBL;
    // The top-left to bottom-right diagonal splits the rectangle and the point is weighted over
    // its triangle's three corners, the weights summing to 1: at u 0.75, v 0.25 they are 0.25 top
    // left, 0.5 top right, 0.25 bottom right.
    if (v <= u) {
        wTL = 1 - u;
        wTR = u - v;
        wBR = v;
        wBL = 0;
    } else {
        wTL = 1 - v;
        wBL = v - u;
        wBR = u;
        wTR = 0;
    }
    int result = 0;
    for (int shift : {0, 8, 16}) {
        const double c = wTL * channel(topLeft, shift) + wTR * channel(topRight, shift) +
                         wBR * channel(bottomRight, shift) + wBL * channel(bottomLeft, shift);
        result |= std::clamp(static_cast<int>(std::lround(c)), 0, 255) << shift;
    }
    return result;
}

QtTextFormat toQtTextFormat(int f)
{
    QtTextFormat q;
    q.singleLine = (f & dt::SingleLine) != 0;
    if (f & dt::Right) q.flags |= Qt::AlignRight;
    else if (f & dt::Center) q.flags |= Qt::AlignHCenter;
    else q.flags |= Qt::AlignLeft;
    // Vertical alignment is honoured only for single-line text; wrapped text is always
    // top-aligned.
    if (q.singleLine && (f & dt::VCenter)) q.flags |= Qt::AlignVCenter;
    else if (q.singleLine && (f & dt::Bottom)) q.flags |= Qt::AlignBottom;
    else q.flags |= Qt::AlignTop;
    if (q.singleLine) q.flags |= Qt::TextSingleLine;
    else if (f & dt::WordBreak) q.flags |= Qt::TextWordWrap;
    if (f & dt::ExpandTabs) q.flags |= Qt::TextExpandTabs;
    if (!(f & dt::NoPrefix)) q.flags |= Qt::TextShowMnemonic;
    if (f & dt::NoClip) {
        q.flags |= Qt::TextDontClip;
        q.clip = false;
    }
    // Path ellipsis wins when combined with end or word ellipsis.
    if (f & dt::PathEllipsis) q.elide = Qt::ElideMiddle;
    else if (f & (dt::EndEllipsis | dt::WordEllipsis)) q.elide = Qt::ElideRight;
    return q;
}

void DrawTextAuto(Canvas& canvas, const QString& Text, Rect& rect, int Format)
{
    if (Text.isEmpty()) return;
    canvas.drawText(Text, rect, Format);
}

void DebugOut(const QString&)
{
}

} // namespace tbn
