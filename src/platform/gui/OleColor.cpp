#include "OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace tbn {
namespace {

// The Windows system colours by index (GetSysColor), mapped onto the roles of the application palette.
QColor systemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
    case 22: // 3D light
        return pal.color(QPalette::Button);
    case 1:  // desktop
    case 12: // application workspace
        return pal.color(QPalette::Dark);
    case 2:  // active caption
    case 13: // highlight
    case 26: // hot-tracked item
    case 27: // gradient active caption
        return pal.color(QPalette::Highlight);
    case 3:  // inactive caption
    case 28: // gradient inactive caption
        return pal.color(QPalette::Mid);
    case 4: // menu
    case 5: // window
        return pal.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return pal.color(QPalette::Shadow);
    case 7:  // menu text
    case 8:  // window text
    case 19: // inactive caption text
        return pal.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlighted text
        return pal.color(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
    case 16: // button shadow
        return pal.color(QPalette::Mid);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 23: // tool tip text
        return pal.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

QColor oleToQColor(quint32 ole)
{
    if (ole & 0x80000000u) return systemColor(int(ole & 0xFFu));
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

quint32 qColorToOle(const QColor& color)
{
    return oleRgb(color.red(), color.green(), color.blue());
}

} // namespace tbn
