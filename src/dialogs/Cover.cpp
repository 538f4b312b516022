/*
 * Lays a still picture of the main window over it and fades it out on a timer. ShowCover grabs the
 * main window and places the cover on it. HideCover starts the fade. Each fader tick asks
 * CoverFadeOpacity for the next opacity from the elapsed time, and the cover unloads itself when
 * it gets -1. A static pointer holds the cover shown, and CoverShown in the globals follows it.
 * Both are set by the constructor and cleared only by the cover that is current.
 */
#include "Cover.h"

#include "FormPreparation.h"
#include "SharedForms.h"
#include "core/Globals.h"
#include "platform/Variant.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tbn {
namespace {

QPointer<CoverForm>& current()
{
    static QPointer<CoverForm> cover;
    return cover;
}

std::function<qint64()>& tickSource()
{
    static std::function<qint64()> ticks;
    return ticks;
}

qint64 ticks()
{
    if (tickSource()) return tickSource()();
    // Started at the first call; only differences of ticks are used, so the origin does not
    // matter.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

} // namespace

int CoverFadeOpacity(int opacity, qint64 elapsed, int fadeTime, int interval)
{
    // A zero or negative interval would divide by zero below, so it ends the fade.
    if (elapsed >= fadeTime || interval <= 0) return -1;
    const double ticksLeft = double(fadeTime - elapsed) / interval;
    // Example: opacity 255, elapsed 0, fadeTime 500, interval 10 gives 50 ticks left, step 255/50
    // = 5.1, rounded 5, next opacity 250.
    int step = int(roundHalfEven(opacity / ticksLeft));
    if (step < 1) step = 1;
    // Opacity 3 with a step of 3 gives -1 instead of 0.
    return opacity > step ? opacity - step : -1;
}

CoverForm::CoverForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frm_Cover"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_fader.setObjectName(QStringLiteral("tmr_Fader"));
    m_fader.setInterval(FaderInterval);
    connect(&m_fader, &QTimer::timeout, this, &CoverForm::tmr_Fader_Timer);
    current() = this;
    globals().CoverShown = true;
}

CoverForm::~CoverForm()
{
    // The cover also ends with its owner, the main window.
    if (!m_unloaded && current() == this) globals().CoverShown = false;
}

void CoverForm::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void CoverForm::UnloadCover()
{
    m_fadeStart = ticks();
    m_opacity = 255;
    m_fadeTime = globals().CoverFadeTime;
    m_fader.start();
}

void CoverForm::unload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    m_fader.stop();
    // Only the registered cover clears the shared pointer and CoverShown.
    if (current() == this) {
        current() = nullptr;
        globals().CoverShown = false;
    }
    hide();
    // Deferred because unload runs from the cover's own timer slot and mouse handler.
    deleteLater();
}

void CoverForm::tmr_Fader_Timer()
{
    const int next = CoverFadeOpacity(m_opacity, ticks() - m_fadeStart, m_fadeTime, FaderInterval);
    if (next < 0) {
        unload();
        return;
    }
    m_opacity = next;
    SetFormFade(this, m_opacity);
    repaint();
}

void CoverForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(0, 0, m_picture);
}

void CoverForm::mousePressEvent(QMouseEvent*)
{
    unload();
}

void ShowCover(int fadeTime)
{
    GlobalState& g = globals();
    if (g.CoverShown) return;
    g.CoverFadeTime = fadeTime;
    QWidget* main = LoadedForm(QStringLiteral("frm_Main"));
    if (!main || !main->isVisible() || main->isMinimized()) return;
    auto* cover = new CoverForm(main);
    const QPixmap picture = main->grab();
    // The constructor has already registered the cover and set CoverShown, so a failed grab must
    // unload it to undo both.
    if (picture.isNull()) {
        cover->unload();
        return;
    }
    // The cover is a separate tool window, so it gets screen coordinates at the main window's
    // content origin.
    cover->setGeometry(QRect(main->mapToGlobal(QPoint(0, 0)), main->size()));
    cover->setPicture(picture);
    cover->show();
    cover->raise();
    // Painted at once so the picture is on screen before the content beneath changes.
    cover->repaint();
}

void HideCover()
{
    if (!globals().CoverShown) return;
    if (CoverForm* cover = current()) cover->UnloadCover();
}

CoverForm* CurrentCover()
{
    return current();
}

void setCoverTickSource(std::function<qint64()> ticks)
{
    tickSource() = std::move(ticks);
}

} // namespace tbn
