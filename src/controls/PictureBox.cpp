/*
 * Keeps one pixmap and paints it unscaled at the top-left corner; with AutoSize set, setting
 * either the picture or the flag resizes the widget to the pixmap's device-independent size.
 */
#include "PictureBox.h"

#include <QPainter>

namespace tbn {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    if (m_autoSize && !m_picture.isNull()) resize(m_picture.deviceIndependentSize().toSize());
    updateGeometry();
    update();
}

void PictureBox::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !m_picture.isNull()) resize(m_picture.deviceIndependentSize().toSize());
}

QSize PictureBox::sizeHint() const
{
    // With no picture the size hint is a fixed 32 by 32.
    return m_picture.isNull() ? QSize(32, 32) : m_picture.deviceIndependentSize().toSize();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace tbn
