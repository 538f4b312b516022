/*
 * Casts a drop shadow for a form from two frameless strip windows at its right and bottom edges,
 * and fades the form in on show or out on request. The form's events reach iSubclass_Before, which
 * copies the frame geometry into m_position and calls updateShadow; that re-renders a strip only
 * when the dimension it follows changed, then moves the strips and shows or hides them through
 * ShowShadow. Strips exist only when the desktop shows transparency. Both fade directions share
 * one timer: FadeStep lowers m_fadeOpacity from 255 toward 0, and applyFadeOpacity turns that into
 * the form's opacity (in) or a snapshot window's opacity (out).
 */
#include "controls/Shadow.h"

#include "controls/DesktopTransparency.h"
#include "platform/gui/OleColor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace tbn {

namespace {

// The strips pass mouse input through and never take focus, so clicks and keys near the form's
// edge still reach what lies beneath or the form itself.
constexpr Qt::WindowFlags kStripFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                        Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;

// How long the form must stay still before a move or resize that hid the shadow counts as ended.
constexpr int kMoveEndDelay = 200;

int roundHalfEven(double value)
{
    // For example 126.5 becomes 126 and 127.5 becomes 128.
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

qint64 monotonicTicks()
{
    // The clock starts at the first call; fades only use differences between two readings, so the
    // starting point does not matter.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// ShadowStrip, FadeSnapshot

ShadowStrip::ShadowStrip(QWidget* form, const QString& name) : QWidget(form, kStripFlags)
{
    setObjectName(name);
    // Needed so the image's transparent and half-transparent pixels let the desktop show through
    // the strip.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void ShadowStrip::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void ShadowStrip::setPaintOpacity(double opacity)
{
    // A fade tick that leaves the opacity unchanged causes no repaint.
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    update();
}

void ShadowStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode first replaces every pixel with transparent, so the image drawn next at the
    // current opacity never stacks on what an earlier paint left.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_opacity);
    painter.drawImage(0, 0, m_image);
}

// Unlike the strips it has no parent and stays on top, so it can cover the spot where the form was
// after the form hides.
FadeSnapshot::FadeSnapshot(const QImage& picture)
    : QWidget(nullptr, kStripFlags | Qt::WindowStaysOnTopHint), m_picture(picture)
{
    setObjectName(QStringLiteral("FadeSnapshot"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void FadeSnapshot::setPaintOpacity(double opacity)
{
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    update();
}

void FadeSnapshot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_opacity);
    painter.drawImage(0, 0, m_picture);
}

// ---------------------------------------------------------------------------------------------------------------
// Shadow: start and end

Shadow::Shadow(QWidget* form, const QString& name) : QObject(form), m_form(form)
{
    setObjectName(name);
    m_plainColor = oleToQColor(m_color);
    m_fadeTimer.setInterval(FadeInterval);
    m_fadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_fadeTimer, &QTimer::timeout, this, &Shadow::FadeStep);
    m_moveEndTimer.setSingleShot(true);
    m_moveEndTimer.setInterval(kMoveEndDelay);
    connect(&m_moveEndTimer, &QTimer::timeout, this, &Shadow::EndMoveOrSize);
    // Without a form nothing is watched and no strips are made; properties still store, but
    // redraws and fades have nothing to act on.
    if (!form) return;

    // Decided once here; a later change of the desktop's transparency does not create or remove
    // strips.
    m_layered = desktopShowsTransparency();
    // The form is watched also without transparency: its show still raises FadedIn.
    m_subclass.Subclass(form, this);
    m_subclass.AddMsg(QEvent::Move);
    m_subclass.AddMsg(QEvent::Resize);
    m_subclass.AddMsg(QEvent::Show);
    m_subclass.AddMsg(QEvent::Hide);
    m_subclass.AddMsg(QEvent::WindowStateChange);
    // Strips are children of the form, so they go with it; every strip path checks m_right and
    // m_bottom for null first.
    if (m_layered) createStrips();
}

Shadow::~Shadow()
{
    m_moveEndTimer.stop();
    // Ends a running fade before the strips go, restoring the form's opacity if it was fading in
    // and deleting any snapshot window.
    releaseFade();
    destroyStrips();
    m_subclass.UnSubclass();
    m_waiting = false;
}

void Shadow::createStrips()
{
    m_right = new ShadowStrip(m_form, objectName() + QStringLiteral("_Right"));
    m_bottom = new ShadowStrip(m_form, objectName() + QStringLiteral("_Bottom"));
    applyStripOpacity();
}

void Shadow::destroyStrips()
{
    delete m_right;
    delete m_bottom;
}

void Shadow::StopShadow()
{
    // Forced, so the strips are hidden even if m_shown already reads false.
    ShowShadow(false, true);
    destroyStrips();
    m_moveEndTimer.stop();
    m_hiddenWhileMoving = false;
    m_subclass.UnSubclass();
    m_stopped = true;
}

bool Shadow::IsSysFadeEnabled() const
{
    return QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
}

void Shadow::setTickSource(std::function<qint64()> ticks)
{
    // An empty function makes ticks fall back to the monotonic clock.
    m_ticks = std::move(ticks);
}

qint64 Shadow::ticks() const
{
    return m_ticks ? m_ticks() : monotonicTicks();
}

// ---------------------------------------------------------------------------------------------------------------
// Properties

void Shadow::setColor(quint32 color)
{
    // Each setter emits PropertyChanged only on a real change; only those that alter the picture
    // redraw the strips.
    if (color == m_color) return;
    m_color = color;
    m_plainColor = oleToQColor(color);
    emit PropertyChanged(QStringLiteral("Color"));
    RedrawShadow();
}

void Shadow::setDepth(int depth)
{
    // Clamped before the comparison: with depth already 99, setting 150 changes nothing and emits
    // nothing; -5 becomes 0.
    depth = std::clamp(depth, 0, 99);
    if (depth == m_depth) return;
    m_depth = depth;
    emit PropertyChanged(QStringLiteral("Depth"));
    RedrawShadow();
}

void Shadow::setFadeIn(bool fadeIn)
{
    if (fadeIn == m_fadeIn) return;
    m_fadeIn = fadeIn;
    emit PropertyChanged(QStringLiteral("FadeIn"));
}

void Shadow::setFadeTime(int milliseconds)
{
    if (milliseconds == m_fadeTime) return;
    m_fadeTime = milliseconds;
    emit PropertyChanged(QStringLiteral("FadeTime"));
}

void Shadow::setHideMove(bool hide)
{
    if (hide == m_hideMove) return;
    m_hideMove = hide;
    emit PropertyChanged(QStringLiteral("HideMove"));
}

void Shadow::setHideSize(bool hide)
{
    if (hide == m_hideSize) return;
    m_hideSize = hide;
    emit PropertyChanged(QStringLiteral("HideSize"));
}

void Shadow::setSoftShadow(bool soft)
{
    if (soft == m_softShadow) return;
    m_softShadow = soft;
    emit PropertyChanged(QStringLiteral("SoftShadow"));
    RedrawShadow();
}

void Shadow::setTransparency(int transparency)
{
    // For example 300 becomes 44 and -300 becomes -44; a negative value counts as 0 in
    // applyStripOpacity.
    transparency %= 256; // keeps the sign, as the stored value always did
    if (transparency == m_transparency) return;
    m_transparency = transparency;
    emit PropertyChanged(QStringLiteral("Transparency"));
    applyStripOpacity();
    RedrawShadow();
}

void Shadow::setVisible(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    emit PropertyChanged(QStringLiteral("Visible"));
    // While the form is hidden only the flag changes; the next Show applies it, since ShowShadow
    // shows strips only when m_visible is set.
    if (m_form && m_form->isVisible()) ShowShadow(visible, true);
}

void Shadow::WriteProperties(QVariantMap& bag) const
{
    auto store = [&bag](const char* key, const QVariant& value, const QVariant& defaultValue) {
        // A value equal to its default is removed, so the bag holds only settings that differ from
        // the defaults.
        if (value != defaultValue)
            bag.insert(QLatin1String(key), value);
        else
            bag.remove(QLatin1String(key));
    };
    store("Color", m_color, DefaultColor);
    store("Depth", m_depth, DefaultDepth);
    store("FadeIn", m_fadeIn, DefaultFadeIn);
    store("FadeTime", m_fadeTime, DefaultFadeTime);
    store("HideMove", m_hideMove, DefaultHideMove);
    store("HideSize", m_hideSize, DefaultHideSize);
    store("SoftShadow", m_softShadow, DefaultSoftShadow);
    store("Transparency", m_transparency, DefaultTransparency);
    store("Visible", m_visible, DefaultVisible);
}

void Shadow::ReadProperties(const QVariantMap& bag)
{
    const QSignalBlocker quiet(this); // reading is not a change the form must store again
    setColor(quint32(bag.value(QStringLiteral("Color"), DefaultColor).toLongLong()));
    setDepth(bag.value(QStringLiteral("Depth"), DefaultDepth).toInt());
    setFadeIn(bag.value(QStringLiteral("FadeIn"), DefaultFadeIn).toBool());
    setFadeTime(bag.value(QStringLiteral("FadeTime"), DefaultFadeTime).toInt());
    setHideMove(bag.value(QStringLiteral("HideMove"), DefaultHideMove).toBool());
    setHideSize(bag.value(QStringLiteral("HideSize"), DefaultHideSize).toBool());
    setSoftShadow(bag.value(QStringLiteral("SoftShadow"), DefaultSoftShadow).toBool());
    setTransparency(bag.value(QStringLiteral("Transparency"), DefaultTransparency).toInt());
    // Visible is applied last, so on a shown form the strips appear only after colour, depth and
    // transparency are in place.
    setVisible(bag.value(QStringLiteral("Visible"), DefaultVisible).toBool());
}

// ---------------------------------------------------------------------------------------------------------------
// The shadow strips

QImage Shadow::RenderStrip(Strip strip, int width, int height, int depth, bool soft, const QColor& color)
{
    // A null image tells renderStrip and ShowShadow that the strip has no area and must stay
    // hidden.
    if (width <= 0 || height <= 0 || depth <= 0) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const int D = depth;
    const int red = color.red(), green = color.green(), blue = color.blue();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int r = height - 1 - y; // rows count from the bottom edge upwards
        int rowWeight = 255;
        // The right strip fades at both ends over D rows. With D 4 and height 100, the bottom rows
        // (r 0 to 3) weigh 0, 63, 127, 191, the middle rows 255, and the top rows (r 96 to 99)
        // 255, 191, 127, 63.
        if (strip == Strip::Right) {
            if (r < D)
                rowWeight = r * 255 / D;
            else if (r < height - D)
                rowWeight = 255;
            else
                rowWeight = (height - r) * 255 / D;
        }
        for (int c = 0; c < width; ++c) {
            int alpha = 255;
            // Without soft shading every pixel is fully opaque, giving a solid block of the
            // colour.
            if (soft) {
                if (strip == Strip::Right) {
                    // The right strip is D wide, so alpha falls across it from rowWeight at column
                    // 0 to rowWeight / D at the last column.
                    alpha = (width - c) * rowWeight / D;
                } else {
                    // The bottom strip ramps in over its first D columns from the left, and fades
                    // downward from r = D - 1 at the top row to 0 at the bottom row.
                    const int columnWeight = c < D ? c * 255 / D : 255;
                    alpha = r * columnWeight / D;
                }
            }
            // Premultiplied format needs each colour channel scaled by alpha: red 128 at alpha 64
            // gives 128 * 64 / 255 = 32.125, stored as 32.
            line[c] = qRgba(roundHalfEven(red * alpha / 255.0), roundHalfEven(green * alpha / 255.0),
                            roundHalfEven(blue * alpha / 255.0), alpha);
        }
    }
    return image;
}

QRect Shadow::stripRect(Strip strip) const
{
    const int D = m_depth;
    // Form frame at (100, 50) sized 300 x 200 with depth 5 gives a right strip (400, 55, 5, 200),
    // which reaches down past the form to cover the corner, and a bottom strip (105, 250, 295, 5).
    if (strip == Strip::Right)
        return QRect(m_position.x() + m_position.width(), m_position.y() + D, D, m_position.height());
    return QRect(m_position.x() + D, m_position.y() + m_position.height(), m_position.width() - D, D);
}

void Shadow::renderStrip(Strip strip)
{
    // Nothing is drawn when strips were never made or have been destroyed.
    ShadowStrip* window = strip == Strip::Right ? m_right : m_bottom;
    if (!window) return;
    const QRect area = stripRect(strip);
    const QImage image = RenderStrip(strip, area.width(), area.height(), m_depth, m_softShadow, m_plainColor);
    window->setImage(image);
    // A form narrower than the depth gives the bottom strip a width of zero or less, and so a null
    // image.
    if (image.isNull()) {
        window->hide(); // a strip without area cannot be shown
        return;
    }
    window->setGeometry(area);
}

void Shadow::moveStrips()
{
    // A strip without an image is hidden, so it is left where it was.
    if (m_right && !m_right->image().isNull()) m_right->setGeometry(stripRect(Strip::Right));
    if (m_bottom && !m_bottom->image().isNull()) m_bottom->setGeometry(stripRect(Strip::Bottom));
}

void Shadow::applyStripOpacity()
{
    // Transparency 128 with m_reveal 0.5 gives 128 / 255 * 0.5, about 0.25.
    const double opacity = std::max(0, m_transparency) / 255.0 * m_reveal;
    if (m_right) m_right->setPaintOpacity(opacity);
    if (m_bottom) m_bottom->setPaintOpacity(opacity);
}

void Shadow::copyPosition()
{
    // The frame geometry includes the window frame, so the shadow sits outside the title bar and
    // borders, not under them.
    if (m_form) m_position = m_form->frameGeometry();
}

void Shadow::updateShadow(int flags)
{
    if (!m_right || !m_bottom) return;
    if (flags & HideWindow) {
        ShowShadow(false);
        return;
    }
    // A change of width alters only the bottom strip's length and a change of height only the
    // right strip's; a plain move re-renders nothing and only repositions.
    if (m_position.width() != m_lastWidth) {
        m_lastWidth = m_position.width();
        renderStrip(Strip::Bottom);
    }
    if (m_position.height() != m_lastHeight) {
        m_lastHeight = m_position.height();
        renderStrip(Strip::Right);
    }
    moveStrips();
    if (flags & ShowWindow) ShowShadow(true);
}

void Shadow::ShowShadow(bool show, bool force)
{
    // Force re-applies the state even when it is unchanged, so new images or a changed m_visible
    // take effect.
    if (!force && show == m_shown) return;
    m_shown = show;
    for (ShadowStrip* strip : {m_right.data(), m_bottom.data()}) {
        if (!strip) continue;
        // Hiding ignores m_visible, while showing needs m_visible and an image, so m_shown can be
        // true with both strips hidden.
        if (!show)
            strip->hide();
        else if (m_visible && !strip->image().isNull())
            strip->show();
    }
}

void Shadow::RedrawShadow()
{
    if (!m_layered || !m_right || !m_bottom) return;
    if (!m_form || !m_form->isVisible()) {
        // Rendered afresh at the next position change, so a hidden form never shows a stale shadow.
        m_lastWidth = 0;
        m_lastHeight = 0;
        return;
    }
    renderStrip(Strip::Right);
    renderStrip(Strip::Bottom);
    // Re-shows strips whose image went from null to non-null during the re-render.
    if (m_shown) ShowShadow(true, true);
}

void Shadow::EndMoveOrSize()
{
    // The single-shot timer is restarted by each move or resize, so this runs only once the form
    // has stayed still for the whole delay.
    if (!m_hiddenWhileMoving) return;
    m_hiddenWhileMoving = false;
    m_moveEndTimer.stop();
    copyPosition();
    updateShadow(NoFlags);
    if (m_form && m_form->isVisible()) ShowShadow(true);
}

void Shadow::iSubclass_Before(bool& handled, QWidget* window, QEvent* event)
{
    Q_UNUSED(handled);
    Q_UNUSED(window);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: {
        // HideMove governs moves and HideSize governs resizes; a resize with only HideMove set
        // keeps the shadow following the form.
        const bool hides = event->type() == QEvent::Move ? m_hideMove : m_hideSize;
        // Without strips there is nothing to hide, so no waiting for the move to end starts.
        if (hides && !m_hiddenWhileMoving && m_form->isVisible() && m_right) {
            m_hiddenWhileMoving = true;
            ShowShadow(false);
        }
        copyPosition();
        if (m_hiddenWhileMoving)
            m_moveEndTimer.start();
        else
            updateShadow(NoFlags);
        break;
    }
    case QEvent::Show:
        // A show by the program (not the window system restoring the form) fades the form in.
        if (!event->spontaneous() && m_fadeIn) {
            // With transparency the form dissolves in over the timer; without it FadedIn is only
            // raised on a later turn of the event loop.
            if (m_layered)
                startFade(Fade::In, m_fadeTime);
            else
                raiseFadeEvent(Fade::In, false);
        }
        copyPosition();
        // While hidden for a move, the shadow waits for EndMoveOrSize instead of showing now.
        if (!m_hiddenWhileMoving) updateShadow(ShowWindow);
        break;
    case QEvent::Hide:
        updateShadow(HideWindow);
        break;
    case QEvent::WindowStateChange:
        // A minimised form hides the shadow; returning from it shows the shadow again unless a
        // move or resize hid it.
        if (m_form->isMinimized())
            ShowShadow(false);
        else if (m_form->isVisible() && !m_hiddenWhileMoving)
            ShowShadow(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Fades

void Shadow::FadeOut(int nTimeMS, bool Block)
{
    if (!m_layered || !m_form) {
        // Nothing can dissolve on this desktop: the form goes at once and the fade counts as ended.
        if (m_form) m_form->hide();
        raiseFadeEvent(Fade::Out, Block);
        return;
    }
    // Any running fade is ended first, restoring the form's opacity if a fade-in was under way.
    releaseFade();
    m_waiting = Block;
    m_fadeDir = Fade::Out;
    m_fadeDuration = nTimeMS;
    m_fadeOpacity = 255;
    const bool snapshot = createSnapshot();
    // Hiding the form runs event handlers that may delete this object; the guard notices that and
    // stops before touching members.
    QPointer<Shadow> self(this);
    m_form->hide();
    if (!self) return;
    if (!snapshot) {
        // No picture to dissolve (the form was not shown): the fade ends at once.
        if (Block) {
            // finishFade raises FadedOut at once and clears m_waiting, so a blocking caller
            // returns right away.
            finishFade();
        } else {
            releaseFade();
            raiseFadeEvent(Fade::Out, false);
        }
        return;
    }
    m_fadeStart = ticks();
    m_fadeTimer.start();
    // A blocking call spins the event loop, in which FadeStep keeps running, until finishFade
    // clears m_waiting or the object is destroyed.
    while (self && self->m_waiting)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Shadow::startFade(Fade direction, int duration)
{
    releaseFade();
    m_fadeDir = direction;
    m_fadeDuration = duration;
    m_fadeOpacity = 255;
    // The form's own opacity is kept so the fade-in ends at it rather than at full opacity.
    if (direction == Fade::In) m_formOpacity = m_form ? m_form->windowOpacity() : 1.0;
    // With m_fadeOpacity at 255 the form starts fully transparent before the first tick.
    applyFadeOpacity();
    m_fadeStart = ticks();
    m_fadeTimer.start();
}

bool Shadow::createSnapshot()
{
    if (!m_form || !m_form->isVisible()) return false;
    const QPixmap formPicture = m_form->grab();
    if (formPicture.isNull()) return false;
    m_formOpacity = m_form->windowOpacity();

    const QRect area = m_form->geometry();
    const int extra = m_visible ? m_depth : 0; // the shadow belongs to the picture
    const QSize size(area.width() + extra, area.height() + extra);
    // The pixel ratio of the grab is kept so the picture matches the screen's pixels on scaled
    // displays.
    const qreal ratio = formPicture.devicePixelRatio();
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The form is drawn at its own window opacity so the snapshot looks as the form did.
    painter.setOpacity(m_formOpacity);
    painter.drawPixmap(0, 0, formPicture);
    for (ShadowStrip* strip : {m_right.data(), m_bottom.data()}) {
        if (!strip || !strip->isVisible()) continue;
        // Each visible strip is painted at its current opacity and at its offset from the form's
        // top-left corner, so the picture includes the shadow.
        painter.setOpacity(strip->paintOpacity());
        painter.drawImage(strip->geometry().topLeft() - area.topLeft(), strip->image());
    }
    painter.end();

    // The snapshot has no parent; releaseFade deletes it when the fade ends or a new one starts.
    m_fadeWindow = new FadeSnapshot(picture);
    m_fadeWindow->setGeometry(QRect(area.topLeft(), size));
    applyFadeOpacity();
    m_fadeWindow->show();
    m_fadeWindow->raise();
    return true;
}

void Shadow::applyFadeOpacity()
{
    const double opacity = m_fadeOpacity / 255.0;
    // m_fadeOpacity 64 with a form opacity of 1.0 sets the form to 1.0 * (1 - 64 / 255), about
    // 0.75.
    if (m_fadeDir == Fade::In) {
        // The form shows through as the picture of what lay there before dissolves.
        if (m_form) m_form->setWindowOpacity(m_formOpacity * (1.0 - opacity));
        m_reveal = 1.0 - opacity;
        applyStripOpacity();
    } else if (m_fadeDir == Fade::Out && m_fadeWindow) {
        // A fade-out leaves the hidden form alone and only dissolves the snapshot.
        m_fadeWindow->setPaintOpacity(opacity);
    }
}

void Shadow::FadeStep()
{
    // The timer may still tick after the fade was released; it is stopped then.
    if (m_fadeDir == Fade::None) {
        m_fadeTimer.stop();
        return;
    }
    const qint64 elapsed = ticks() - m_fadeStart;
    if (elapsed < m_fadeDuration) {
        // The opacity left is spread evenly over the ticks left, so a late tick makes a larger step.
        const double remainingTicks = double(m_fadeDuration - elapsed) / FadeInterval;
        // With 10 ticks left and opacity 200 the step is 20; the minimum of 1 keeps the fade
        // moving when many ticks remain.
        const int step = std::max(1, roundHalfEven(m_fadeOpacity / remainingTicks));
        // Once the step would take the opacity to zero or below, or the time is up, the fade ends
        // at once instead of making a last partial step.
        if (m_fadeOpacity > step) {
            m_fadeOpacity -= step;
            applyFadeOpacity();
            return;
        }
    }
    finishFade();
}

void Shadow::releaseFade()
{
    m_fadeTimer.stop();
    delete m_fadeWindow;
    // Only a fade-in changes the form's opacity and the strips' reveal, so only then are they
    // restored.
    if (m_fadeDir == Fade::In) {
        if (m_form) m_form->setWindowOpacity(m_formOpacity);
        m_reveal = 1.0;
        applyStripOpacity();
    }
    m_fadeDir = Fade::None;
}

void Shadow::finishFade()
{
    // The direction is saved first because releaseFade resets it to None.
    const Fade direction = m_fadeDir;
    releaseFade();
    // A FadedIn or FadedOut handler may delete this object; m_waiting is touched only if it still
    // exists.
    QPointer<Shadow> self(this);
    raiseFadeEvent(direction, true);
    if (self) m_waiting = false;
}

void Shadow::raiseFadeEvent(Fade direction, bool now)
{
    if (!now) {
        // The zero-delay timer uses this object as its context, so the deferred event is dropped
        // if the Shadow is destroyed first, and listeners get it only after the current call
        // returns.
        QTimer::singleShot(0, this, [this, direction] { raiseFadeEvent(direction, true); });
        return;
    }
    if (direction == Fade::In)
        emit FadedIn();
    else if (direction == Fade::Out)
        emit FadedOut();
}

} // namespace tbn
