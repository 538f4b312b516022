/*
 * Implements a picture-faced push button with three looks, rest, hover and pressed, each with its
 * own caption font object and OLE colour. Mouse and keyboard handlers only set the flags m_hover,
 * m_mouseDown, m_pressInside and m_keyDown; state() derives the look from them and paintEvent
 * draws the matching picture, glyph, caption and focus ring. A user click reaches clicked through
 * userClick, which plays the click sound first. Font objects can be shared between states, so the
 * button listens to each one's changed signal and relayouts when any changes.
 */
#include "ImageButton.h"

#include "ControlSounds.h"
#include "Pictures.h"
#include "platform/gui/OleColor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>

namespace tbn {
namespace {

// Reads "left;top;right;bottom": a missing or non-numeric part gives 0 and a negative one is
// raised to 0, so "2;x;-3" gives margins 2, 0, 0, 0.
QMargins parseMargins(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    int values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        values[i] = ok ? std::max(0, v) : 0;
    }
    return QMargins(values[0], values[1], values[2], values[3]);
}

QFont defaultCaptionFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    return font;
}

// The look of a button whose pictures are all missing: a flat face in the program's colours.
void drawPlainFace(QPainter& p, const QRect& r, ImageButton::State state)
{
    const quint32 fill = state == ImageButton::Hover     ? palette::Rust
                         : state == ImageButton::Pressed ? palette::SandDark
                                                         : palette::Sand;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(oleToQColor(fill));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace

ImageButton::ImageButton(QWidget* parent)
    : QWidget(parent), m_colors{palette::Umber, palette::Mist, palette::Umber}, m_margins(QStringLiteral("4;4;4;4")),
      m_captionMargins(parseMargins(m_margins)), m_clickSound(defaultClickSound()),
      m_mouseInSound(defaultMouseInSound())
{
    setFocusPolicy(Qt::StrongFocus);
    // Each state starts with its own font object, so changing one state's font leaves the others
    // as they are.
    for (FontRef& font : m_fonts) {
        font = std::make_shared<FontObject>(defaultCaptionFont());
        connectFont(font);
    }
    m_picture = loadPicture(QStringLiteral("Button/button"));
    m_pictureNormal = loadPicture(QStringLiteral("Button/button_normal"));
    m_pictureActive = loadPicture(QStringLiteral("Button/button_active"));
}

ImageButton::~ImageButton() = default;

void ImageButton::setCaption(const QString& caption)
{
    if (caption == m_caption) return;
    m_caption = caption;
    updateGeometry();
    update();
}

void ImageButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void ImageButton::setPictureNormal(const QPixmap& picture)
{
    m_pictureNormal = picture;
    update();
}

void ImageButton::setPictureActive(const QPixmap& picture)
{
    m_pictureActive = picture;
    update();
}

void ImageButton::setPictures(const QString& stem)
{
    m_picture = loadPicture(stem);
    m_pictureNormal = loadPicture(stem + QStringLiteral("_normal"));
    m_pictureActive = loadPicture(stem + QStringLiteral("_active"));
    update();
}

void ImageButton::setGlyph(const QPixmap& glyph)
{
    m_glyph = glyph;
    update();
}

FontRef ImageButton::CaptionFont(int state) const
{
    // States are numbered 1 to 3 and stored at state minus one; any other number gives no font.
    return state >= 1 && state <= 3 ? m_fonts[state - 1] : nullptr;
}

void ImageButton::setCaptionFont(int state, FontRef font)
{
    // A null font, an unknown state or the object already in that slot leaves everything
    // unchanged.
    if (!font || state < 1 || state > 3 || m_fonts[state - 1] == font) return;
    FontRef old = std::exchange(m_fonts[state - 1], std::move(font));
    // Stay connected to the old object while another state still holds it.
    if (old && old != m_fonts[0] && old != m_fonts[1] && old != m_fonts[2])
        disconnect(old.get(), nullptr, this, nullptr);
    connectFont(m_fonts[state - 1]);
    updateGeometry();
    update();
}

void ImageButton::connectFont(const FontRef& font)
{
    // UniqueConnection keeps a single connection when one object fills two slots, so one change
    // relayouts once.
    connect(font.get(), &FontObject::changed, this, &ImageButton::fontChanged, Qt::UniqueConnection);
}

void ImageButton::fontChanged()
{
    updateGeometry();
    update();
}

uint ImageButton::CaptionColor(int state) const
{
    return state >= 1 && state <= 3 ? m_colors[state - 1] : 0;
}

void ImageButton::setCaptionColor(int state, uint color)
{
    if (state < 1 || state > 3) return;
    m_colors[state - 1] = color;
    update();
}

void ImageButton::setMargins(const QString& margins)
{
    m_margins = margins;
    m_captionMargins = parseMargins(margins);
    updateGeometry();
    update();
}

ImageButton::State ImageButton::state() const
{
    if (!isEnabled()) return Rest;
    // A mouse press shows pressed only while the pointer is still over the button, a held Space
    // always does, and a disabled button always shows the rest look.
    if ((m_mouseDown && m_pressInside) || m_keyDown) return Pressed;
    if (m_hover) return Hover;
    return Rest;
}

QPixmap ImageButton::pictureFor(State state) const
{
    switch (state) {
    case Pressed:
        // Pressed uses the _normal picture and hover the _active one, each falling back to the
        // main picture when missing.
        return !m_pictureNormal.isNull() ? m_pictureNormal : m_picture;
    case Hover:
        return !m_pictureActive.isNull() ? m_pictureActive : m_picture;
    case Rest:
        break;
    }
    return m_picture;
}

void ImageButton::copyPropertiesFrom(const ImageButton& other)
{
    m_caption = other.m_caption;
    m_tag = other.m_tag;
    m_picture = other.m_picture;
    m_pictureNormal = other.m_pictureNormal;
    m_pictureActive = other.m_pictureActive;
    m_glyph = other.m_glyph;
    // Fonts are cloned so this button shares no font object with the other, but slots that share
    // one object there share one clone here.
    FontRef copies[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < i; ++j) {
            if (other.m_fonts[j] == other.m_fonts[i]) copies[i] = copies[j];
        }
        if (!copies[i]) copies[i] = other.m_fonts[i]->clone();
    }
    for (int i = 0; i < 3; ++i)
        setCaptionFont(i + 1, copies[i]);
    for (int i = 0; i < 3; ++i)
        m_colors[i] = other.m_colors[i];
    m_margins = other.m_margins;
    m_captionMargins = other.m_captionMargins;
    m_clickSound = other.m_clickSound;
    m_mouseInSound = other.m_mouseInSound;
    setFont(other.font());
    updateGeometry();
    update();
}

QSize ImageButton::sizeHint() const
{
    const QFontMetrics fm(m_fonts[0]->font());
    // The rest font measures the caption, an empty one as "M" to keep a text height: a 40 by 16
    // caption with margins of 4 gives 64 by 32, widened to the 90 by 32 minimum.
    const QSize text = fm.size(0, m_caption.isEmpty() ? QStringLiteral("M") : m_caption);
    const QSize hint(text.width() + m_captionMargins.left() + m_captionMargins.right() + 16,
                     text.height() + m_captionMargins.top() + m_captionMargins.bottom() + 8);
    return hint.expandedTo(QSize(90, 32));
}

QSize ImageButton::minimumSizeHint() const
{
    return QSize(16, 16);
}

void ImageButton::click()
{
    emit clicked();
}

void ImageButton::userClick()
{
    // A slot on clicked may delete the button, so the pointer is checked before touching it again.
    const QPointer<ImageButton> self(this);
    playControlSound(m_clickSound);
    emit clicked();
    if (self) update();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    const State s = state();
    const QPixmap picture = pictureFor(s);
    // The plain face appears only when all three pictures are missing; with only the hover picture
    // set, the rest look draws no face.
    if (!picture.isNull())
        drawFittedPicture(p, rect(), picture);
    else if (m_picture.isNull() && m_pictureNormal.isNull() && m_pictureActive.isNull())
        drawPlainFace(p, rect(), s);
    if (!m_glyph.isNull()) drawGlyph(p, s);

    if (!m_caption.isEmpty()) {
        // Fonts and colours are indexed by the state minus one, the same slots CaptionFont and
        // CaptionColor number 1 to 3.
        p.setFont(m_fonts[s - 1]->font());
        p.setPen(oleToQColor(m_colors[s - 1]));
        p.drawText(rect().marginsRemoved(m_captionMargins), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }
    if (hasFocus() && m_keyboardFocus) {
        // The ring ignores the disabled fade and shows only for focus that came from the keyboard.
        p.setOpacity(1);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ring = oleToQColor(s == Hover ? palette::Cream : palette::Rust);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
    }
}

void ImageButton::drawGlyph(QPainter& p, State state) const
{
    // The glyph's shape filled with the caption colour, centred on the face.
    QPixmap tinted(m_glyph.size());
    tinted.setDevicePixelRatio(m_glyph.devicePixelRatio());
    tinted.fill(Qt::transparent);
    {
        QPainter t(&tinted);
        t.drawPixmap(0, 0, m_glyph);
        // SourceIn keeps the glyph's alpha and replaces its colour, so the shape is painted in the
        // state's caption colour.
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(QRect(QPoint(0, 0), m_glyph.deviceIndependentSize().toSize()), oleToQColor(m_colors[state - 1]));
    }
    QRect target(QPoint(0, 0), m_glyph.deviceIndependentSize().toSize());
    target.moveCenter(rect().center());
    p.drawPixmap(target.topLeft(), tinted);
}

void ImageButton::enterEvent(QEnterEvent*)
{
    if (m_hover) return;
    m_hover = true;
    if (isEnabled()) playControlSound(m_mouseInSound);
    update();
}

void ImageButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void ImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_mouseDown = true;
    m_pressInside = true;
    m_swallowRelease = false;
    update();
}

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_mouseDown) return;
    const bool inside = rect().contains(event->position().toPoint());
    // Leaving or re-entering while held only flips the pressed look; the click is decided at
    // release.
    if (inside != m_pressInside) {
        m_pressInside = inside;
        update();
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_mouseDown) {
        event->ignore();
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    const bool swallow = m_swallowRelease;
    m_mouseDown = false;
    m_pressInside = false;
    m_swallowRelease = false;
    update();
    // State is reset and repainted before the click, so a slot sees the button at rest; a release
    // outside the button clicks nothing.
    if (inside && !swallow) userClick();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt delivers press, release, double click, release; without a listener the double click
    // counts as another press, so two quick clicks give two clicked signals. With a listener, the
    // final release is swallowed so the double click does not also emit clicked.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ImageButton::doubleClicked))) {
        mousePressEvent(event);
        return;
    }
    m_mouseDown = true;
    m_pressInside = true;
    m_swallowRelease = true;
    update();
    const QPointer<ImageButton> self(this);
    playControlSound(m_clickSound);
    emit doubleClicked();
    if (self) update();
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeat presses are ignored, so holding Space gives one click, on release.
        if (!event->isAutoRepeat()) {
            m_keyDown = true;
            update();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ImageButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_keyDown) {
        m_keyDown = false;
        update();
        userClick();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ImageButton::focusInEvent(QFocusEvent* event)
{
    // Only tab, backtab and shortcut focus show the ring; a mouse click does not.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void ImageButton::focusOutEvent(QFocusEvent* event)
{
    // Losing focus drops a held Space so the button neither stays pressed nor clicks later.
    m_keyDown = false;
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
    update();
}

void ImageButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_mouseDown = m_keyDown = m_pressInside = false;
        update();
    }
    QWidget::changeEvent(event);
}

void ImageButton::hideEvent(QHideEvent* event)
{
    // Hiding clears hover as well, so a button shown again starts at rest and plays its mouse-in
    // sound on the next enter.
    m_hover = m_mouseDown = m_keyDown = m_pressInside = false;
    QWidget::hideEvent(event);
}

ImageButton* MakeImageButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                             double captionPoints)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    if (!caption.isEmpty()) button->setCaption(caption);
    // The size changes the CaptionFont1 object in place, whose changed signal relayouts the
    // button; 0 or less keeps the 10-point default.
    if (captionPoints > 0) {
        QFont f = button->CaptionFont1()->font();
        f.setPointSizeF(captionPoints);
        button->CaptionFont1()->setFont(f);
    }
    button->setGeometry(geometry);
    return button;
}

} // namespace tbn
