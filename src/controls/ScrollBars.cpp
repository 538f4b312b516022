/*
 * Emulates a window's two scroll bars on a QWidget: each bar keeps a min, max, page and position,
 * mirrors them onto a QScrollBar child placed along the window's right or bottom edge, and turns
 * that bar's slider actions, wheel events and button presses into the scroll handlers. The
 * properties show Max as the stored maximum less the page, so Max plus LargeChange gives the
 * stored maximum back. Each position change passes changeCheck, which emits Scroll while the thumb
 * is dragged and Change otherwise. QScrollBar children exist only between Create and detach;
 * before that the properties only keep their values.
 */
#include "ScrollBars.h"

#include "Drawing.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace tbn {

cScrollBars::cScrollBars(QObject* parent) : QObject(parent)
{
}

cScrollBars::~cScrollBars()
{
    detach();
}

// The style's scroll-bar extent when a widget application exists, otherwise 17 pixels.
int cScrollBars::systemBarSize()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return 17;
}

// --- the scroll information of a bar, as the window keeps it ------------------------------------------

void cScrollBars::setInfo(int eBar, const int* min, const int* max, const int* page, const int* pos)
{
    // Only the values given as non-null change; page and pos are then clamped against the range
    // whatever was passed, and the QScrollBar is resynced.
    Info& info = m_info[eBar];
    if (page) info.page = *page;
    if (pos) info.pos = *pos;
    if (min && max) {
        // Rejects a min above max and any span of 0x80000000 or more.
        if (*min > *max || static_cast<unsigned>(*max - *min) >= 0x80000000U) {
            info.min = 0; // an invalid range becomes 0 to 0
            info.max = 0;
        } else {
            info.min = *min;
            info.max = *max;
        }
    }
    // The page stays between 0 and the range's size: min 0 and max 99 allow pages up to 100.
    if (info.page < 0) info.page = 0;
    else if (info.page > info.max - info.min + 1) info.page = info.max - info.min + 1;
    // The position stays between min and the last position a full page fits at: min 0, max 99 and
    // page 10 give positions 0 to 90.
    if (info.pos < info.min) info.pos = info.min;
    else if (info.pos > info.max - std::max(info.page - 1, 0)) info.pos = info.max - std::max(info.page - 1, 0);
    syncBar(eBar);
}

void cScrollBars::changeCheck(int eBar, bool thumb)
{
    // m_lastValue holds the value listeners last heard, so repeated calls with an unchanged value
    // emit nothing.
    if (Value(eBar) == m_lastValue[eBar]) return;
    if (thumb) emit Scroll(eBar);
    else emit Change(eBar);
    m_lastValue[eBar] = Value(eBar);
}

// --- properties -----------------------------------------------------------------------------------------

bool cScrollBars::Visible(int eBar) const
{
    return validBar(eBar) && m_visible[eBar];
}

void cScrollBars::setVisible(int eBar, bool bState)
{
    if (!validBar(eBar)) return;
    m_visible[eBar] = bState;
    showBar(eBar, bState);
}

void cScrollBars::setOrientation(int eOrientation)
{
    m_orientation = eOrientation;
    // Orientation 0 shows only the horizontal bar, 1 only the vertical, 2 both, and any other
    // value hides both; m_visible is left as it was.
    showBar(Horizontal, eOrientation == 0 || eOrientation == 2);
    showBar(Vertical, eOrientation == 1 || eOrientation == 2);
}

void cScrollBars::setStyle(int eStyle)
{
    // Once m_plain is set, as Create does, only style 0 is accepted; other styles are logged and
    // ignored.
    if (m_plain && eStyle != 0) {
        DebugOut(QStringLiteral("Flat scroll bar styles are not available on this system."));
        return;
    }
    m_style = eStyle;
}

int cScrollBars::SmallChange(int eBar) const
{
    return validBar(eBar) ? m_smallChange[eBar] : 0;
}

void cScrollBars::setSmallChange(int eBar, int lSmallChange)
{
    if (!validBar(eBar)) return;
    m_smallChange[eBar] = lSmallChange;
    syncBar(eBar);
}

bool cScrollBars::Enabled(int eBar) const
{
    return validBar(eBar) && m_enabled[eBar];
}

void cScrollBars::setEnabled(int eBar, bool bEnabled)
{
    if (!validBar(eBar)) return;
    m_enabled[eBar] = bEnabled;
    if (m_bars[eBar]) m_bars[eBar]->setEnabled(bEnabled);
}

int cScrollBars::Min(int eBar) const
{
    return validBar(eBar) ? m_info[eBar].min : 0;
}

void cScrollBars::setMin(int eBar, int iMin)
{
    if (!validBar(eBar)) return;
    // The upper end passed is Max plus LargeChange, which is the stored maximum, so only the lower
    // end changes.
    const int largest = Max(eBar) + LargeChange(eBar);
    setInfo(eBar, &iMin, &largest, nullptr, nullptr);
}

int cScrollBars::Max(int eBar) const
{
    // A stored maximum of 110 with a page of 10 reads as Max 100.
    return validBar(eBar) ? m_info[eBar].max - m_info[eBar].page : 0;
}

void cScrollBars::setMax(int eBar, int iMax)
{
    if (!validBar(eBar)) return;
    const int smallest = Min(eBar);
    // Max 100 with a page of 10 stores a maximum of 110.
    const int largest = iMax + LargeChange(eBar);
    setInfo(eBar, &smallest, &largest, nullptr, nullptr);
    // The new range may have clamped the position, which listeners then hear as a Change.
    changeCheck(eBar, false);
}

int cScrollBars::Value(int eBar) const
{
    return validBar(eBar) ? m_info[eBar].pos : 0;
}

void cScrollBars::setValue(int eBar, int iValue)
{
    if (!validBar(eBar) || iValue == Value(eBar)) return;
    setInfo(eBar, nullptr, nullptr, nullptr, &iValue);
    changeCheck(eBar, false);
}

int cScrollBars::LargeChange(int eBar) const
{
    return validBar(eBar) ? m_info[eBar].page : 0;
}

void cScrollBars::setLargeChange(int eBar, int iLargeChange)
{
    if (!validBar(eBar)) return;
    const int smallest = Min(eBar);
    // The stored maximum moves with the page so that Max keeps its value: Max 100 with a new page
    // of 20 stores 120.
    const int largest = Max(eBar) + iLargeChange;
    setInfo(eBar, &smallest, &largest, &iLargeChange, nullptr);
}

// --- the window -----------------------------------------------------------------------------------------

void cScrollBars::detach()
{
    if (!m_attached) return;
    if (m_window) m_window->removeEventFilter(this);
    for (auto& bar : m_bars) {
        delete bar.data();
        bar = nullptr;
    }
    m_window = nullptr;
    m_attached = false;
}

void cScrollBars::Create(QWidget* hWndA)
{
    // Calling Create again first removes the previous window's event filter and bars.
    detach();
    m_window = hWndA;
    m_plain = true; // the flat bars of the common controls do not exist here
    if (hWndA) {
        // The window's filter relays resizes to the layout and takes its wheel events; the same
        // filter on each bar catches that bar's wheel events and button presses.
        hWndA->installEventFilter(this);
        for (int eBar : {Horizontal, Vertical}) {
            auto* bar = new QScrollBar(eBar == Horizontal ? Qt::Horizontal : Qt::Vertical, hWndA);
            bar->setObjectName(eBar == Horizontal ? QStringLiteral("HScroll") : QStringLiteral("VScroll"));
            bar->setContextMenuPolicy(Qt::NoContextMenu);
            bar->setFocusPolicy(Qt::NoFocus);
            bar->installEventFilter(this);
            bar->setVisible(false);
            // Each bar's slider actions reach onAction with that bar's index.
            connect(bar, &QAbstractSlider::actionTriggered, this, [this, eBar](int action) { onAction(eBar, action); });
            // Releasing the thumb sends ThumbPosition and then EndScroll; ThumbPosition changes
            // nothing, and EndScroll runs changeCheck.
            connect(bar, &QAbstractSlider::sliderReleased, this, [this, eBar] {
                handleScroll(eBar, ThumbPosition, Value(eBar));
                handleScroll(eBar, EndScroll);
            });
            m_bars[eBar] = bar;
            syncBar(eBar);
            bar->setEnabled(true);
            // Bars start hidden, and m_shown is reset to match, so a state shown before Create is
            // not kept.
            m_shown[eBar] = false;
        }
        layoutBars();
    }
    // The lines per wheel notch come from the application setting, or 3 when there is no widget
    // application.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) setWheelLines(QApplication::wheelScrollLines());
    else setWheelLines(3);
    m_attached = true;
}

QScrollBar* cScrollBars::bar(int eBar) const
{
    return validBar(eBar) ? m_bars[eBar].data() : nullptr;
}

bool cScrollBars::isShown(int eBar) const
{
    return validBar(eBar) && m_shown[eBar];
}

void cScrollBars::showBar(int eBar, bool show)
{
    // m_shown is what layoutBars reads to shorten the other bar.
    m_shown[eBar] = show;
    if (m_bars[eBar]) {
        m_bars[eBar]->setVisible(show);
        layoutBars();
    }
}

void cScrollBars::syncBar(int eBar)
{
    QScrollBar* bar = m_bars[eBar];
    if (!bar) return;
    const Info& info = m_info[eBar];
    // Signals are blocked and m_syncing is set so that setting the range and value here does not
    // come back through onAction as user scrolling.
    const QSignalBlocker blocker(bar);
    m_syncing = true;
    // The bar's maximum is the last position a full page fits at, the bound setInfo clamps pos to:
    // min 0, max 109 and page 10 give a range of 0 to 100.
    bar->setRange(info.min, std::max(info.min, info.max - std::max(info.page - 1, 0)));
    bar->setPageStep(info.page);
    // A small change below 1 still steps the bar by 1.
    bar->setSingleStep(std::max(1, m_smallChange[eBar]));
    bar->setValue(info.pos);
    m_syncing = false;
}

void cScrollBars::layoutBars()
{
    if (!m_window) return;
    const QRect area = m_window->contentsRect();
    const int extent = systemBarSize();
    const bool h = m_shown[Horizontal], v = m_shown[Vertical];
    // Each bar is shortened by one extent when the other is shown, so the two do not overlap in
    // the bottom-right corner.
    if (QScrollBar* bar = m_bars[Vertical])
        bar->setGeometry(area.right() - extent + 1, area.top(), extent, area.height() - (h ? extent : 0));
    if (QScrollBar* bar = m_bars[Horizontal])
        bar->setGeometry(area.left(), area.bottom() - extent + 1, area.width() - (v ? extent : 0), extent);
    // Raising keeps the bars above the window's other children.
    for (QScrollBar* bar : {m_bars[0].data(), m_bars[1].data()})
        if (bar) bar->raise();
}

void cScrollBars::onAction(int eBar, int action)
{
    // Actions caused by syncBar, or by setting the slider position below, are ignored.
    if (m_syncing) return;
    QScrollBar* bar = m_bars[eBar];
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: handleScroll(eBar, LineUp); break;
    case QAbstractSlider::SliderSingleStepAdd: handleScroll(eBar, LineDown); break;
    case QAbstractSlider::SliderPageStepSub: handleScroll(eBar, PageUp); break;
    case QAbstractSlider::SliderPageStepAdd: handleScroll(eBar, PageDown); break;
    case QAbstractSlider::SliderToMinimum: handleScroll(eBar, Top); break;
    case QAbstractSlider::SliderToMaximum: handleScroll(eBar, Bottom); break;
    // A drag passes the slider's current position as the track position.
    case QAbstractSlider::SliderMove: handleScroll(eBar, ThumbTrack, bar ? bar->sliderPosition() : Value(eBar)); break;
    default: return;
    }
    // The bar takes the position the arithmetic gave, not the one it worked out itself.
    if (bar) {
        m_syncing = true;
        bar->setSliderPosition(Value(eBar));
        m_syncing = false;
    }
}

bool cScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_window) layoutBars();
        break;
    case QEvent::Wheel: {
        // Whole notches scroll; the small steps of a touchpad add up to notches.
        m_pendingWheel += static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Two touchpad steps of 60 make one notch and leave 0 pending; a delta of -150 scrolls one
        // notch and leaves -30 pending.
        const int notches = m_pendingWheel / 120;
        if (notches != 0) {
            m_pendingWheel -= notches * 120;
            handleMouseWheel(notches * 120);
        }
        // The wheel event is consumed on the window and on the bars alike, so the QScrollBar never
        // moves itself by the wheel.
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
        if (watched == m_bars[Horizontal] || watched == m_bars[Vertical]) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Left is 1, right is 2 and any other button is 4, which handleFrameButton ignores.
            const int button = mouse->button() == Qt::LeftButton    ? 1
                               : mouse->button() == Qt::RightButton ? 2
                                                                    : 4;
            handleFrameButton(watched == m_bars[Horizontal] ? HitHScroll : HitVScroll, button);
        }
        break;
    default:
        break;
    }
    // The press still reaches the bar after it has been reported.
    return QObject::eventFilter(watched, event);
}

// --- the window messages --------------------------------------------------------------------------------

int cScrollBars::handleScroll(int eBar, int code, int trackPos)
{
    if (!validBar(eBar)) return 0;
    switch (code) {
    case LineUp: {
        const int v = Value(eBar) - SmallChange(eBar);
        // Line steps are clamped to Min and Max here, while page steps rely only on setInfo's
        // clamping.
        setValue(eBar, v >= Min(eBar) ? v : Min(eBar));
        break;
    }
    case LineDown: {
        const int v = Value(eBar) + SmallChange(eBar);
        setValue(eBar, v <= Max(eBar) ? v : Max(eBar));
        break;
    }
    case PageUp: setValue(eBar, Value(eBar) - LargeChange(eBar)); break;
    case PageDown: setValue(eBar, Value(eBar) + LargeChange(eBar)); break;
    // ThumbPosition ignores its position, because ThumbTrack has already moved the value during
    // the drag.
    case ThumbPosition: return 0;
    case ThumbTrack:
        // The track position goes straight into the stored info and is reported as Scroll instead
        // of Change.
        setInfo(eBar, nullptr, nullptr, nullptr, &trackPos);
        changeCheck(eBar, true);
        return 0;
    case Top: setValue(eBar, Min(eBar)); break;
    case Bottom: setValue(eBar, Max(eBar)); break;
    case EndScroll: break;
    default: return 0;
    }
    changeCheck(eBar, false);
    return 0;
}

int cScrollBars::handleMouseWheel(int delta)
{
    int eBar = Vertical;
    // Each notch scrolls SmallChange times the wheel lines, downward for a negative delta: delta
    // -240 with SmallChange 1 and 3 lines gives +6.
    int amount = (-delta / 120) * SmallChange(Vertical) * m_wheelLines;
    // MouseWheel is emitted before any scrolling, even for a zero amount; the value changes only
    // when the bar is visible.
    emit MouseWheel(eBar, amount);
    if (amount != 0 && Visible(eBar)) {
        setValue(eBar, Value(eBar) + amount);
        return 1;
    }
    return 0;
}

int cScrollBars::handleFrameButton(int hitTest, int button)
{
    // Only left and right presses are reported, as 1 and 2, together with the bar that was hit.
    if ((hitTest == HitHScroll || hitTest == HitVScroll) && (button == 1 || button == 2))
        emit ScrollClick(hitTest == HitHScroll ? Horizontal : Vertical, button == 1 ? 1 : 2);
    return 0;
}

} // namespace tbn
