#include "OleColor.h"

#include <iterator>

namespace tbn {
namespace {

constexpr int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// The system colours the program's pictures and defaults were drawn against.
constexpr int kSystemColors[] = {
    rgb(200, 200, 200), // 0 scroll bar
    rgb(0, 0, 0),       // 1 desktop
    rgb(153, 180, 209), // 2 active caption
    rgb(191, 205, 219), // 3 inactive caption
    rgb(240, 240, 240), // 4 menu
    rgb(255, 255, 255), // 5 window
    rgb(100, 100, 100), // 6 window frame
    rgb(0, 0, 0),       // 7 menu text
    rgb(0, 0, 0),       // 8 window text
    rgb(0, 0, 0),       // 9 caption text
    rgb(180, 180, 180), // 10 active border
    rgb(244, 247, 252), // 11 inactive border
    rgb(171, 171, 171), // 12 application workspace
    rgb(51, 153, 255),  // 13 highlight
    rgb(255, 255, 255), // 14 highlight text
    rgb(240, 240, 240), // 15 button face
    rgb(160, 160, 160), // 16 button shadow
    rgb(109, 109, 109), // 17 grey text
    rgb(0, 0, 0),       // 18 button text
    rgb(67, 78, 84),    // 19 inactive caption text
    rgb(255, 255, 255), // 20 button highlight
    rgb(105, 105, 105), // 21 dark 3D shadow
    rgb(227, 227, 227), // 22 3D light
    rgb(0, 0, 0),       // 23 info text
    rgb(255, 255, 225), // 24 info background
    rgb(181, 181, 181), // 25 (unused)
    rgb(0, 102, 204),   // 26 hot light
    rgb(185, 209, 234), // 27 gradient active caption
    rgb(215, 228, 242), // 28 gradient inactive caption
    rgb(51, 153, 255),  // 29 menu highlight
    rgb(240, 240, 240), // 30 menu bar
};

} // namespace

int SystemColorValue(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kSystemColors))) return -1;
    return kSystemColors[index];
}

QColor oleToQColor(quint32 ole)
{
    if (ole & 0x80000000u) {
        const int value = SystemColorValue(int(ole & 0xFFFFu));
        ole = value < 0 ? 0u : quint32(value);
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

quint32 qColorToOle(const QColor& color)
{
    return oleRgb(color.red(), color.green(), color.blue());
}

} // namespace tbn
