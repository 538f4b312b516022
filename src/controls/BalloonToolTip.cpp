#include "controls/BalloonToolTip.h"

#include "controls/DesktopTransparency.h"
#include "platform/gui/OleColor.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>

namespace tbn {

namespace {

constexpr int kPaddingX = 10; // between the border and the text, before the tool's own margins
constexpr int kPaddingY = 7;
constexpr int kRadius = 8;
constexpr int kStemHeight = 13;
constexpr int kStemWidth = 15;
constexpr int kStemOffset = 20;  // from the balloon's left edge to the stem's tip, where the screen allows
constexpr int kBelowCursor = 18; // the stem points just below the mouse cursor
constexpr int kAboveCursor = 2;

// The system colours of tool tips: info background and info text.
constexpr quint32 kInfoBackground = 0x80000018;
constexpr quint32 kInfoText = 0x80000017;

int defaultInitialDelay()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// BalloonWindow

BalloonWindow::BalloonWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("ToolTipBalloon"));
    m_translucent = desktopShowsTransparency();
    if (m_translucent) setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_back = oleToQColor(kInfoBackground);
    m_fore = oleToQColor(kInfoText);
}

void BalloonWindow::setTipText(const QString& text)
{
    m_text = text;
    update();
}

void BalloonWindow::setColors(const QColor& back, const QColor& fore)
{
    m_back = back;
    m_fore = fore;
    update();
}

void BalloonWindow::setMaxTextWidth(int width)
{
    m_maxTextWidth = width;
}

void BalloonWindow::setMargins(const QMargins& margins)
{
    m_margins = margins;
}

QString BalloonWindow::displayText() const
{
    QString text = m_text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void BalloonWindow::placeAt(const QPoint& spot)
{
    const QFontMetrics metrics(font());
    const QString text = displayText();
    QSize textSize;
    if (m_maxTextWidth > 0) {
        textSize =
            metrics.boundingRect(QRect(0, 0, m_maxTextWidth, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).size();
    } else {
        textSize = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).size();
    }
    const int bodyWidth =
        std::max(textSize.width() + 2 * kPaddingX + m_margins.left() + m_margins.right(), 2 * kRadius + kStemWidth + 4);
    const int bodyHeight = textSize.height() + 2 * kPaddingY + m_margins.top() + m_margins.bottom();
    const QSize total(bodyWidth, bodyHeight + kStemHeight);

    const QScreen* screen = QGuiApplication::screenAt(spot);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(spot - QPoint(2000, 2000), QSize(4000, 4000));

    // Below the cursor with the stem on top, unless the screen ends first.
    int tipY = spot.y() + kBelowCursor;
    m_stemAbove = tipY + total.height() <= room.bottom() + 1;
    if (!m_stemAbove) tipY = spot.y() - kAboveCursor;
    const int top = m_stemAbove ? tipY : tipY - total.height() + 1;

    int left = spot.x() - kStemOffset;
    left = std::max(room.left(), std::min(left, room.right() + 1 - total.width()));
    const int stemX = std::clamp(spot.x() - left, kRadius, total.width() - 1 - kRadius);

    m_bodyRect = m_stemAbove ? QRect(0, kStemHeight, bodyWidth, bodyHeight) : QRect(0, 0, bodyWidth, bodyHeight);
    m_textRect = QRect(m_bodyRect.left() + kPaddingX + m_margins.left(), m_bodyRect.top() + kPaddingY + m_margins.top(),
                       textSize.width(), textSize.height());
    m_stemTip = QPoint(stemX, m_stemAbove ? 0 : total.height() - 1);

    setGeometry(QRect(QPoint(left, top), total));
    if (!m_translucent) setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QPainterPath BalloonWindow::outline() const
{
    QPainterPath body;
    body.addRoundedRect(QRectF(m_bodyRect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // The stem has a straight edge on the side where the balloon has more room.
    const bool leaning = m_stemTip.x() + kStemWidth <= m_bodyRect.right() - kRadius;
    const double baseY = m_stemAbove ? m_bodyRect.top() + 1.5 : m_bodyRect.bottom() - 1.0;
    const double tipX = m_stemTip.x() + 0.5;
    const double tipY = m_stemAbove ? 0.5 : m_stemTip.y() + 0.5;
    QPainterPath stem;
    stem.moveTo(tipX, tipY);
    stem.lineTo(leaning ? tipX + kStemWidth : tipX - kStemWidth, baseY);
    stem.lineTo(tipX, baseY);
    stem.closeSubpath();
    return body.united(stem).simplified();
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_translucent) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setPen(QPen(m_fore, 1));
    painter.setBrush(m_back);
    painter.drawPath(outline());
    painter.setPen(m_fore);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (m_maxTextWidth > 0 ? Qt::TextWordWrap : 0);
    painter.drawText(m_textRect, flags, displayText());
}

// ---------------------------------------------------------------------------------------------------------------
// BalloonToolTip

BalloonToolTip::BalloonToolTip(QObject* parent) : QObject(parent)
{
    m_initialTimer.setSingleShot(true);
    m_autoPopTimer.setSingleShot(true);
    connect(&m_initialTimer, &QTimer::timeout, this, &BalloonToolTip::InitialDelayElapsed);
    connect(&m_autoPopTimer, &QTimer::timeout, this, &BalloonToolTip::AutoPopElapsed);
}

BalloonToolTip::~BalloonToolTip()
{
    for (const Tool& tool : m_tools)
        if (tool.control) tool.control->removeEventFilter(this);
    // At the end of the program the window goes with its owner form (or with the process).
    if (m_window && !QCoreApplication::closingDown()) delete m_window;
}

bool BalloonToolTip::Create(QWidget* frm)
{
    if (m_window) return true;
    m_window = new BalloonWindow(frm);
    m_backColor = qColorToOle(oleToQColor(kInfoBackground));
    m_foreColor = qColorToOle(oleToQColor(kInfoText));
    setDelayTime(0, -1);
    m_margins = QMargins();
    m_maxTipWidth = -1;
    applyColors();
    m_window->setMaxTextWidth(m_maxTipWidth);
    m_window->setMargins(m_margins);
    return !m_window.isNull();
}

bool BalloonToolTip::fIsWindow(const QObject* ctrl)
{
    return ctrl && ctrl->isWidgetType();
}

int BalloonToolTip::findTool(const QObject* ctrl) const
{
    if (!ctrl) return -1;
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].control == ctrl) return int(i);
    return -1;
}

QString BalloonToolTip::withHeader(const QString& text) const
{
    if (m_headerShow && !m_header.isEmpty()) return m_header + QLatin1String("\r\n") + text;
    return text;
}

bool BalloonToolTip::AddTool(QObject* ctrl, const QString& strText, const QString& strTitle)
{
    Q_UNUSED(strTitle); // the balloon never gets a title of its own; the header is the first line
    if (!fIsWindow(ctrl) || !m_window) return false;
    if (findTool(ctrl) >= 0) return false;
    auto* control = static_cast<QWidget*>(ctrl);

    QString text = strText;
    if (text.isEmpty()) text = control->toolTip().replace(QLatin1Char('&'), QLatin1Char('+'));
    if (!text.isEmpty()) {
        text = withHeader(text);
        text.replace(QChar(0xA0), QLatin1String("\r\n"));
    }
    m_tools.push_back({control, text});
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* ended) {
        // A control that ends takes its tool along; its address may serve a new control later.
        m_tools.erase(
            std::remove_if(m_tools.begin(), m_tools.end(),
                           [ended](const Tool& t) { return t.control.isNull() || t.control.data() == ended; }),
            m_tools.end());
    });
    control->setToolTip(QString()); // only the balloon shows the text
    return true;
}

bool BalloonToolTip::RemoveTool(QObject* ctrl)
{
    if (!m_window) return false;
    const int index = findTool(ctrl);
    if (index < 0) return false;
    QWidget* control = m_tools[size_t(index)].control;
    m_tools.erase(m_tools.begin() + index);
    control->removeEventFilter(this);
    disconnect(control, &QObject::destroyed, this, nullptr);
    if (m_pendingTool == control) {
        m_initialTimer.stop();
        m_pendingTool = nullptr;
    }
    if (m_shownTool == control) hideTip();
    return true;
}

bool BalloonToolTip::HasToolTip(QObject* ctrl) const
{
    return m_window && findTool(ctrl) >= 0;
}

QString BalloonToolTip::ToolText(QObject* ctrl) const
{
    if (!m_window) return {};
    const int index = findTool(ctrl);
    if (index < 0) return {};
    const QString& text = m_tools[size_t(index)].text;
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void BalloonToolTip::setToolText(QObject* ctrl, const QString& text)
{
    if (!m_window) return;
    if (text.isEmpty()) {
        RemoveTool(ctrl);
        return;
    }
    const int index = findTool(ctrl);
    if (index < 0) return;
    m_tools[size_t(index)].text = withHeader(text);
    if (m_shownTool == ctrl) {
        m_window->setTipText(m_tools[size_t(index)].text);
        m_window->placeAt(m_spot);
    }
}

int BalloonToolTip::ToolCount() const
{
    return m_window ? int(m_tools.size()) : 0;
}

void BalloonToolTip::applyColors()
{
    if (m_window) m_window->setColors(oleToQColor(m_backColor), oleToQColor(m_foreColor));
}

quint32 BalloonToolTip::BackColor() const
{
    return m_window ? m_backColor : 0;
}

void BalloonToolTip::setBackColor(quint32 clr)
{
    if (!m_window) return;
    m_backColor = clr;
    applyColors();
}

quint32 BalloonToolTip::ForeColor() const
{
    return m_window ? m_foreColor : 0;
}

void BalloonToolTip::setForeColor(quint32 clr)
{
    if (!m_window) return;
    m_foreColor = clr;
    applyColors();
}

int BalloonToolTip::DelayTime(int dwType) const
{
    if (!m_window) return 0;
    switch (dwType & 3) {
    case 1:
        return m_reshowDelay;
    case 2:
        return m_autoPopDelay;
    default:
        return m_initialDelay; // 0 (automatic) reads the initial delay it was set from
    }
}

void BalloonToolTip::setDelayTime(int dwType, int dwMilliSecs)
{
    if (!m_window) return;
    const int initial = dwMilliSecs < 0 ? defaultInitialDelay() : dwMilliSecs;
    switch (dwType & 3) {
    case 0:
        m_initialDelay = initial;
        m_autoPopDelay = initial * 10;
        m_reshowDelay = initial / 5;
        break;
    case 1:
        m_reshowDelay = dwMilliSecs < 0 ? defaultInitialDelay() / 5 : dwMilliSecs;
        break;
    case 2:
        m_autoPopDelay = dwMilliSecs < 0 ? defaultInitialDelay() * 10 : dwMilliSecs;
        break;
    case 3:
        m_initialDelay = initial;
        break;
    }
}

int BalloonToolTip::Margin(int dwType) const
{
    if (!m_window) return 0;
    switch (dwType) {
    case 0:
        return m_margins.left();
    case 1:
        return m_margins.top();
    case 2:
        return m_margins.right();
    case 3:
        return m_margins.bottom();
    default:
        return 0;
    }
}

void BalloonToolTip::setMargin(int dwType, int cPixels)
{
    if (!m_window) return;
    switch (dwType) {
    case 0:
        m_margins.setLeft(cPixels);
        break;
    case 1:
        m_margins.setTop(cPixels);
        break;
    case 2:
        m_margins.setRight(cPixels);
        break;
    case 3:
        m_margins.setBottom(cPixels);
        break;
    default:
        break;
    }
    m_window->setMargins(m_margins);
}

int BalloonToolTip::MaxTipWidth() const
{
    return m_window ? (m_maxTipWidth & 0xFFFF) : 0;
}

void BalloonToolTip::setMaxTipWidth(int lngWidth)
{
    if (!m_window) return;
    m_maxTipWidth = lngWidth < 1 ? -1 : lngWidth;
    m_window->setMaxTextWidth(m_maxTipWidth);
}

void BalloonToolTip::setToolTipHeader(const QString& header)
{
    m_header = header;
    m_headerShow = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Showing and hiding the tips

void BalloonToolTip::toolEntered(QWidget* tool, const QPoint& spot)
{
    m_spot = spot;
    if (m_poppedTool == tool || m_shownTool == tool) return;
    const int index = findTool(tool);
    if (index < 0 || m_tools[size_t(index)].text.isEmpty()) return;
    // Moving on from a tip just shown, the next tip comes after the shorter reshow delay.
    const bool reshow =
        (m_window && m_window->isVisible()) || (m_sinceTipLeft.isValid() && m_sinceTipLeft.elapsed() < m_initialDelay);
    m_pendingTool = tool;
    m_initialTimer.start(reshow ? m_reshowDelay : m_initialDelay);
}

void BalloonToolTip::InitialDelayElapsed()
{
    m_initialTimer.stop();
    QWidget* tool = m_pendingTool;
    m_pendingTool = nullptr;
    if (!tool || !m_window) return;
    const int index = findTool(tool);
    if (index < 0 || m_tools[size_t(index)].text.isEmpty()) return;
    m_window->setTipText(m_tools[size_t(index)].text);
    m_window->placeAt(m_spot);
    m_window->show();
    m_window->raise();
    m_shownTool = tool;
    m_autoPopTimer.start(m_autoPopDelay);
}

void BalloonToolTip::AutoPopElapsed()
{
    m_poppedTool = m_shownTool;
    hideTip();
}

void BalloonToolTip::hideTip()
{
    m_autoPopTimer.stop();
    if (m_window && m_window->isVisible()) m_window->hide();
    m_shownTool = nullptr;
}

bool BalloonToolTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Hide:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType() || findTool(watched) < 0) return false;
    auto* tool = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        toolEntered(tool, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseMove: {
        const QPoint spot = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (m_pendingTool == tool)
            m_spot = spot; // the tip appears where the mouse came to rest
        else if (m_shownTool != tool)
            toolEntered(tool, spot);
        break;
    }
    case QEvent::Leave:
        if (m_shownTool == tool) {
            hideTip();
            m_sinceTipLeft.start();
        }
        if (m_pendingTool == tool) {
            m_initialTimer.stop();
            m_pendingTool = nullptr;
        }
        if (m_poppedTool == tool) m_poppedTool = nullptr;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Hide:
        // Using or hiding the control ends its tip; used, it shows again only after the mouse came back.
        if (m_shownTool == tool) hideTip();
        if (m_pendingTool == tool) {
            m_initialTimer.stop();
            m_pendingTool = nullptr;
        }
        if (event->type() != QEvent::Hide) m_poppedTool = tool;
        break;
    default:
        break;
    }
    return false;
}

BalloonToolTip& ToolTipBalloon()
{
    static QPointer<BalloonToolTip> instance;
    if (!instance) instance = new BalloonToolTip(QCoreApplication::instance());
    return *instance;
}

} // namespace tbn
