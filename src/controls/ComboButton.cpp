/*
 * An owner-drawn button widget. Each property setter stores its value and calls update(), and
 * paintEvent reads every value afresh. Enter and leave events set the hover flag. Press, move and
 * release track whether the left button is held and whether the pointer is still inside, and
 * pressed() combines the two. Click is emitted only on a left release inside an enabled button.
 */
#include "ComboButton.h"

#include "Drawing.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace tbn {
namespace {

// Default OLE colour values that the constructor gives to the colour properties.
constexpr int SandDark = 0x0090B7C9; // face and edge
constexpr int Cream = 0x00CBE4F0;    // face under the pointer
constexpr int Umber = 0x00292A33;    // arrow and border

QColor colorOf(int oleColor)
{
    const int rgb = TranslateColor(oleColor);
    // A negative result from TranslateColor is painted as 0.
    return toQColor(rgb < 0 ? 0 : rgb);
}

} // namespace

ComboButton::ComboButton(QWidget* parent)
    : QWidget(parent), m_backColor(SandDark), m_gradient1(SandDark), m_gradient2(SandDark), m_hover1(Cream),
      m_hover2(Cream), m_foreColor(Umber), m_borderColor(Umber)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rectangle first, so Qt need not erase the background beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
}

void ComboButton::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void ComboButton::setBackColor(int color)
{
    m_backColor = color;
    update();
}

void ComboButton::setGradientColor1(int color)
{
    m_gradient1 = color;
    update();
}

void ComboButton::setGradientColor2(int color)
{
    m_gradient2 = color;
    update();
}

void ComboButton::setHoverColor1(int color)
{
    m_hover1 = color;
    update();
}

void ComboButton::setHoverColor2(int color)
{
    m_hover2 = color;
    update();
}

void ComboButton::setForeColor(int color)
{
    m_foreColor = color;
    update();
}

void ComboButton::setBorderColor(int color)
{
    m_borderColor = color;
    update();
}

void ComboButton::setShowBorder(bool show)
{
    m_showBorder = show;
    update();
}

void ComboButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    // The back colour fills everything; after the face is drawn, it remains as the one-pixel edge.
    p.fillRect(all, colorOf(m_backColor));

    const bool hot = m_hover && isEnabled();
    // A 21 by 19 button gets a 19 by 17 face at (1, 1); at 2 pixels or less in either direction
    // the face is invalid and skipped.
    const QRect face = all.adjusted(1, 1, -1, -1);
    if (face.isValid()) {
        QLinearGradient gradient(face.topLeft(), face.bottomLeft());
        gradient.setColorAt(0, colorOf(hot ? m_hover1 : m_gradient1));
        gradient.setColorAt(1, colorOf(hot ? m_hover2 : m_gradient2));
        p.fillRect(face, gradient);
    }
    if (m_showBorder) {
        p.setPen(colorOf(m_borderColor));
        // A one-pixel pen outline covers one pixel beyond width and height, so shrinking by one
        // keeps it on x 0..20 of a 21-pixel button.
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }

    // A disabled button shows its arrow faded into the face.
    const int ink = isEnabled() ? m_foreColor : BlendColors(m_foreColor, m_gradient1, 90);
    // Only true while the left button is held with the pointer inside; the content then moves one
    // pixel right and down.
    const int shift = pressed() ? 1 : 0;
    if (!m_caption.isEmpty()) {
        p.setPen(colorOf(ink));
        p.drawText(face.translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
        return;
    }
    // The arrow: rows of 7, 5, 3 and 1 pixels, centred on the face.
    constexpr int arrowWidth = 7;
    constexpr int arrowHeight = 4;
    // For a 19 by 17 face: left = 1 + 12/2 = 7 and top = 1 + 14/2 = 8, so the rows are at y 8..11
    // with widths 7, 5, 3 and 1, starting at x 7, 8, 9 and 10.
    const int left = face.left() + (face.width() - arrowWidth) / 2 + shift;
    const int top = face.top() + (face.height() - arrowHeight + 1) / 2 + shift;
    const QColor arrow = colorOf(ink);
    for (int row = 0; row < arrowHeight; ++row)
        p.fillRect(left + row, top + row, arrowWidth - 2 * row, 1, arrow);
}

void ComboButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    update();
    emit MouseEnter();
}

void ComboButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    update();
    emit MouseLeave();
}

void ComboButton::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to QWidget's default handling and start no press.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressInside = true;
    update();
}

void ComboButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) return QWidget::mouseMoveEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    // A repaint happens only when the pointer crosses the edge, not on every move.
    if (inside != m_pressInside) {
        m_pressInside = inside;
        update();
    }
}

void ComboButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) return QWidget::mouseReleaseEvent(event);
    const bool inside = rect().contains(event->position().toPoint());
    // The press state is cleared before Click, so a Click handler already sees the button as not
    // pressed.
    m_pressed = false;
    m_pressInside = false;
    update();
    // A release outside the button cancels the click.
    if (inside && isEnabled()) emit Click();
}

void ComboButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling during a press drops it, so the later release goes to the base class and gives
        // no Click.
        m_pressed = false;
        update();
    }
}

} // namespace tbn
