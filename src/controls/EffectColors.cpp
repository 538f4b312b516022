/*
 * Translates OLE colour values to QColor and back for the shadow and balloon effects. A system
 * colour with a matching palette role follows the application's current palette on every call; the
 * remaining indexes fall back to a fixed table. The conversion back always yields a plain RGB
 * value, so a system colour does not survive a round trip.
 */
#include "controls/EffectColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tbn::effects {

namespace {

// The classic values of the system colours, for indexes the palette has no role for.
QColor classicSystemColor(int index)
{
    static const QRgb classic[] = {
        0xC8C8C8, 0x000000, 0x0054E3, 0x7A96DF, 0xFFFFFF, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0xFFFFFF, 0xD4D0C8,
        0xD4D0C8, 0x808080, 0x316AC5, 0xFFFFFF, 0xECE9D8, 0xACA899, 0xACA899, 0x000000, 0xD8E4F8, 0xFFFFFF, 0x716F64,
        0xF1EFE2, 0x000000, 0xFFFFE1, 0xB5B5B5, 0x000080, 0x3D95FF, 0x9DB9EB, 0x316AC5, 0xECE9D8,
    };
    // Indexes outside the table, negative ones included, give black.
    if (index < 0 || index >= int(sizeof(classic) / sizeof(classic[0]))) return QColor(Qt::black);
    return QColor::fromRgb(classic[index]);
}

QColor systemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base); // window
    case 8:
        return palette.color(QPalette::Text); // window text
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button); // button face
    case 16:
        return palette.color(QPalette::Dark); // button shadow
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light); // button highlight
    case 21:
        return palette.color(QPalette::Shadow); // 3D dark shadow
    case 22:
        return palette.color(QPalette::Midlight); // 3D light
    case 23:
        return palette.color(QPalette::ToolTipText); // info text
    case 24:
        return palette.color(QPalette::ToolTipBase); // info background
    default:
        return classicSystemColor(index);
    }
}

} // namespace

QColor oleToQColor(quint32 oleColor)
{
    // Only the low byte is the system index here, so 0x8000010F reads as index 15.
    if (oleColor & 0x80000000u) return systemColor(int(oleColor & 0xFFu));
    return QColor(int(oleColor & 0xFFu), int((oleColor >> 8) & 0xFFu), int((oleColor >> 16) & 0xFFu));
}

quint32 qColorToOle(const QColor& color)
{
    // Alpha is dropped: QColor(0x12, 0x34, 0x56) becomes 0x00563412.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace tbn::effects
