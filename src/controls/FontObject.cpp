/*
 * Holds one QFont that several holders share; every setter copies the font, changes one attribute
 * and hands it to setFont, which emits changed only when the font really differs, so holders
 * relayout only on real changes.
 */
#include "FontObject.h"

namespace tbn {

FontObject::FontObject(const QFont& font) : m_font(font) {}

void FontObject::setFont(const QFont& font)
{
    if (font == m_font) return;
    m_font = font;
    emit changed();
}

void FontObject::setName(const QString& family)
{
    QFont f = m_font;
    f.setFamily(family);
    setFont(f);
}

void FontObject::setSize(double points)
{
    if (points <= 0) return;
    QFont f = m_font;
    f.setPointSizeF(points);
    setFont(f);
}

void FontObject::setBold(bool bold)
{
    QFont f = m_font;
    f.setBold(bold);
    setFont(f);
}

void FontObject::setItalic(bool italic)
{
    QFont f = m_font;
    f.setItalic(italic);
    setFont(f);
}

void FontObject::setUnderline(bool underline)
{
    QFont f = m_font;
    f.setUnderline(underline);
    setFont(f);
}

} // namespace tbn
