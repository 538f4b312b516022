/*
 * Draws and drives the image check box. paintEvent shows the state picture, or a drawn flat box
 * when that picture is null, at the left and centred vertically, with the caption elided to its
 * right. Hover, press and keyboard focus add a veil or a ring over the box. The mouse and key
 * handlers set m_hover, m_mouseDown and m_keyDown, which paintEvent reads. A left release inside
 * the widget, or a Space release, runs userToggle: it plays the click sound, flips the value
 * through setValue (which raises valueChanged) and then raises clicked. Losing focus clears the
 * key flag and hiding clears all three flags, so a press that never sees its release leaves no
 * veil.
 */
#include "ImageCheck.h"

#include "ControlSounds.h"
#include "Pictures.h"
#include "platform/gui/OleColor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace tbn {
namespace {

// The picture's left offset; the focus ring, drawn 1.25 px outside the box, needs this room.
constexpr int PictureInset = 2; // room for the focus ring
// Shared by sizeHint and paintEvent, so the size hint leaves the same room the drawn caption
// takes.
constexpr int PictureGap = 8;
// Side of the square drawn for a state with no picture, and the size pictureRect and sizeHint
// assume for it.
constexpr int PlainBoxSize = 20;

// The look of a state whose picture is missing: a flat box, ticked when checked.
void drawPlainBox(QPainter& p, const QRect& r, bool checked)
{
    // The save and restore keep the pen, brush and antialiasing set here from reaching the
    // caller's later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(oleToQColor(palette::SandDark), 1));
    p.setBrush(oleToQColor(palette::Sand));
    // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp and inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    if (checked) {
        QPen pen(oleToQColor(palette::Umber), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        // For a 20 px box at (0,0), b is 12 px wide and the tick runs (4,10), (8.8,15), (16,5).
        const QRectF b = QRectF(r).adjusted(4, 4, -4, -4);
        const QPointF pts[3] = {
            {b.left(), b.center().y()}, {b.left() + b.width() * 0.4, b.bottom() - 1}, {b.right(), b.top() + 1}};
        p.drawPolyline(pts, 3);
    }
    p.restore();
}

} // namespace

ImageCheck::ImageCheck(QWidget* parent)
    : QWidget(parent), m_checked(loadPicture(QStringLiteral("Check/checked"))),
      m_unchecked(loadPicture(QStringLiteral("Check/unchecked"))), m_foreColor(palette::Cream),
      m_clickSound(defaultClickSound()), m_mouseInSound(defaultMouseInSound())
{
    // The box takes focus by Tab and by click; Space only reaches keyPressEvent while it has the
    // focus.
    setFocusPolicy(Qt::StrongFocus);
}

void ImageCheck::setValue(int value)
{
    // Non-zero input folds to 1, so setting 5 on a checked box counts as no change and raises
    // nothing.
    const int v = value != 0 ? 1 : 0;
    if (v == m_value) return;
    const int previous = m_value;
    m_value = v;
    update();
    emit valueChanged(m_value, previous);
}

void ImageCheck::setCaption(const QString& caption)
{
    if (caption == m_caption) return;
    m_caption = caption;
    // The caption's width is part of sizeHint, so layouts must ask for it again.
    updateGeometry();
    update();
}

void ImageCheck::setPictureStateChecked(const QPixmap& picture)
{
    m_checked = picture;
    // The picture's size drives sizeHint. The geometry is updated the same way for the unchecked
    // picture.
    updateGeometry();
    update();
}

void ImageCheck::setPictureStateUnchecked(const QPixmap& picture)
{
    m_unchecked = picture;
    updateGeometry();
    update();
}

void ImageCheck::setForeColor(uint color)
{
    m_foreColor = color;
    update();
}

void ImageCheck::copyPropertiesFrom(const ImageCheck& other)
{
    // The fields are copied directly, so no valueChanged is raised even when the value differs.
    // Focus and press flags stay this widget's own.
    m_value = other.m_value;
    m_caption = other.m_caption;
    m_tag = other.m_tag;
    m_checked = other.m_checked;
    m_unchecked = other.m_unchecked;
    m_foreColor = other.m_foreColor;
    m_clickSound = other.m_clickSound;
    m_mouseInSound = other.m_mouseInSound;
    setFont(other.font());
    updateGeometry();
    update();
}

QRect ImageCheck::pictureRect() const
{
    const QPixmap pm = shownPicture();
    const QSize size = pm.isNull() ? QSize(PlainBoxSize, PlainBoxSize) : pm.size();
    // Integer centring: a 40 px high widget with a 20 px box puts the box's top at 10.
    return QRect(QPoint(PictureInset, (height() - size.height()) / 2), size);
}

QSize ImageCheck::sizeHint() const
{
    // The hint is measured from the checked picture alone.
    const QSize box = m_checked.isNull() ? QSize(PlainBoxSize, PlainBoxSize) : m_checked.size();
    const QFontMetrics fm(font());
    // A 20 px box and a caption 60 px wide give 2+20+8+60+2 = 92 px. The height is the largest of
    // box+4, the line height and 27.
    const int text = m_caption.isEmpty() ? 0 : PictureGap + fm.horizontalAdvance(m_caption) + 2;
    return QSize(PictureInset + box.width() + text, std::max({box.height() + 4, fm.height(), 27}));
}

void ImageCheck::userToggle()
{
    // A valueChanged handler may delete the box. The QPointer then turns null, and clicked is not
    // emitted from a destroyed object.
    const QPointer<ImageCheck> self(this);
    playControlSound(m_clickSound);
    setValue(m_value ? 0 : 1);
    if (self) emit clicked();
}

void ImageCheck::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A disabled box draws everything at 45% opacity and gets no veil.
    if (!isEnabled()) p.setOpacity(0.45);
    const QRect box = pictureRect();
    const QPixmap pm = shownPicture();
    if (pm.isNull())
        drawPlainBox(p, box, m_value != 0);
    else
        p.drawPixmap(box.topLeft(), pm);
    if ((m_hover || m_mouseDown || m_keyDown) && isEnabled()) {
        // A veil over the box while the mouse is on it: lighter on a checked box, warmer on an empty one.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor veil = oleToQColor(m_value ? palette::Cream : palette::Rust);
        // A held press shows a stronger veil (alpha 90) than hovering (alpha 55).
        veil.setAlpha(m_mouseDown || m_keyDown ? 90 : 55);
        p.setBrush(veil);
        p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.restore();
    }
    // The ring shows only when the focus came by Tab, Backtab or shortcut, not by a click.
    if (hasFocus() && m_keyboardFocus) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(oleToQColor(palette::Sand), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(box).adjusted(-1.25, -1.25, 1.25, 1.25), 6, 6);
        p.restore();
    }
    if (!m_caption.isEmpty()) {
        // The caption fills from the gap after the box to the right edge, over the full height.
        const QRect text(box.right() + 1 + PictureGap, 0, width() - box.right() - 1 - PictureGap, height());
        p.setPen(oleToQColor(m_foreColor));
        p.setFont(font());
        const QString shown = p.fontMetrics().elidedText(m_caption, Qt::ElideRight, text.width());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}

void ImageCheck::enterEvent(QEnterEvent*)
{
    // Repeated enter events play the sound only once for each entry, and only while the box is
    // enabled.
    if (m_hover) return;
    m_hover = true;
    if (isEnabled()) playControlSound(m_mouseInSound);
    update();
}

void ImageCheck::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void ImageCheck::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored and so pass on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_mouseDown = true;
    update();
}

void ImageCheck::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click switches the box again.
    mousePressEvent(event);
}

void ImageCheck::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that follows this widget's own left press counts.
    if (event->button() != Qt::LeftButton || !m_mouseDown) {
        event->ignore();
        return;
    }
    m_mouseDown = false;
    update();
    // Releasing outside the widget cancels the click; the press flag is cleared either way.
    if (rect().contains(event->position().toPoint())) userToggle();
}

void ImageCheck::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // Auto-repeat is ignored, so holding Space gives a single toggle; the repeats are still
        // consumed.
        if (!event->isAutoRepeat()) {
            m_keyDown = true;
            update();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageCheck::keyReleaseEvent(QKeyEvent* event)
{
    // m_keyDown must be set, so a Space release whose press went elsewhere does not toggle.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_keyDown) {
        m_keyDown = false;
        update();
        userToggle();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ImageCheck::focusInEvent(QFocusEvent* event)
{
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void ImageCheck::focusOutEvent(QFocusEvent* event)
{
    // A Space held while the focus leaves is dropped, so its later release does not toggle.
    m_keyDown = false;
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
    update();
}

void ImageCheck::hideEvent(QHideEvent* event)
{
    // Hiding can swallow the leave and release events, so all press and hover flags are reset
    // here.
    m_hover = m_mouseDown = m_keyDown = false;
    QWidget::hideEvent(event);
}

} // namespace tbn
