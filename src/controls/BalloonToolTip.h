#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace tbn {

// The balloon that shows one tip: a frameless window of its own that paints a rounded box with a stem
// pointing at the spot the mouse rests on. Lines are split at CR LF and wrapped at the maximum width.
class BalloonWindow : public QWidget
{
    Q_OBJECT

public:
    explicit BalloonWindow(QWidget* owner);

    void setTipText(const QString& text);
    const QString& tipText() const { return m_text; }
    void setColors(const QColor& back, const QColor& fore);
    QColor backColor() const { return m_back; }
    QColor foreColor() const { return m_fore; }
    // The widest the text may be before its lines wrap, in pixels; below 1: no limit.
    void setMaxTextWidth(int width);
    void setMargins(const QMargins& margins);

    // Lays the balloon out for its text and places it so that the stem points at the spot (screen
    // coordinates): below it when there is room on the screen, else above it.
    void placeAt(const QPoint& spot);
    // The text's box inside the balloon and where the stem points, in the balloon's coordinates.
    QRect textRect() const { return m_textRect; }
    QPoint stemTip() const { return m_stemTip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString displayText() const;
    QPainterPath outline() const;

    QString m_text;
    QColor m_back;
    QColor m_fore;
    int m_maxTextWidth = -1;
    QMargins m_margins;
    bool m_translucent = false;
    QRect m_bodyRect;
    QRect m_textRect;
    QPoint m_stemTip;
    bool m_stemAbove = true;
};

// Balloon tool tips for the program's controls: a registry of tools (a control and its text) and one
// balloon window that shows a tool's text when the mouse rests on it. The program shares one instance,
// ToolTipBalloon().
//
// Delays (DelayTime): 0 sets all from one value, 1 the delay before the next tool's tip while moving
// from tool to tool, 2 the time a tip stays, 3 the delay before a tip appears. Colours are OLE values
// (0x00BBGGRR). Until Create made the balloon window, every member but Create, fIsWindow and the header
// does nothing and answers 0, False or an empty text.
class BalloonToolTip : public QObject
{
    Q_OBJECT

public:
    explicit BalloonToolTip(QObject* parent = nullptr);
    ~BalloonToolTip() override;

    // Makes the balloon window, owned by the form, once; True when it exists afterwards.
    bool Create(QWidget* frm);
    // Registers a tool for the control; with an empty text the control's own tool tip is taken (every "&"
    // becomes "+"). A header line is put above the text when ToolTipHeaderShow is on; each no-break space
    // (160) becomes a line break. The control's own tool tip is cleared so only the balloon shows.
    // False for a control without window, a control that already has a tool, or before Create.
    bool AddTool(QObject* ctrl, const QString& strText = QString(), const QString& strTitle = QString());
    bool RemoveTool(QObject* ctrl);
    bool HasToolTip(QObject* ctrl) const;
    // True for a widget: only those can have a tool.
    static bool fIsWindow(const QObject* ctrl);
    // The tool's text as stored (with header and line breaks), up to the first NUL character.
    QString ToolText(QObject* ctrl) const;
    // An empty text removes the tool; otherwise the tool's text becomes the text (with the header line
    // when it is on, but without the other replacements). A control without tool is left alone.
    void setToolText(QObject* ctrl, const QString& text);
    int ToolCount() const;

    quint32 BackColor() const;
    void setBackColor(quint32 clr);
    quint32 ForeColor() const;
    void setForeColor(quint32 clr);
    int DelayTime(int dwType) const;
    // A negative time restores the delay's default.
    void setDelayTime(int dwType, int dwMilliSecs);
    // One side of the margin between border and text: 0 left, 1 top, 2 right, 3 bottom.
    int Margin(int dwType) const;
    void setMargin(int dwType, int cPixels);
    // The low 16 bits of the maximum width (no limit reads 65535).
    int MaxTipWidth() const;
    // A width below 1 removes the limit.
    void setMaxTipWidth(int lngWidth);

    QString ToolTipHeader() const { return m_header; }
    // Also turns the header on.
    void setToolTipHeader(const QString& header);
    bool ToolTipHeaderShow() const { return m_headerShow; }
    void setToolTipHeaderShow(bool show) { m_headerShow = show; }

    // The balloon window (null before Create).
    QWidget* hWnd() const { return m_window; }
    QWidget* ToolTipHandle() const { return m_window; }
    BalloonWindow* balloon() const { return m_window; }

    // The timers behind the delays, and the tool whose tip is waiting or shown.
    const QTimer& InitialTimer() const { return m_initialTimer; }
    const QTimer& AutoPopTimer() const { return m_autoPopTimer; }
    QWidget* PendingTool() const { return m_pendingTool; }
    QWidget* ShownTool() const { return m_shownTool; }

public slots:
    // The delay before a tip has passed: the waiting tool's tip appears and starts its stay.
    void InitialDelayElapsed();
    // The tip's stay has passed: the tip goes until the mouse enters a tool again.
    void AutoPopElapsed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool
    {
        QPointer<QWidget> control;
        QString text;
    };

    int findTool(const QObject* ctrl) const;
    QString withHeader(const QString& text) const;
    void hideTip();
    void toolEntered(QWidget* tool, const QPoint& spot);
    void applyColors();

    QPointer<BalloonWindow> m_window;
    std::vector<Tool> m_tools;
    QString m_header;
    bool m_headerShow = false;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    int m_initialDelay = 0;
    int m_autoPopDelay = 0;
    int m_reshowDelay = 0;
    QMargins m_margins;
    int m_maxTipWidth = -1;

    QTimer m_initialTimer;
    QTimer m_autoPopTimer;
    QPointer<QWidget> m_pendingTool;
    QPointer<QWidget> m_shownTool;
    QPointer<QWidget> m_poppedTool; // its tip stayed its time; not again before the mouse leaves it
    QPoint m_spot;
    QElapsedTimer m_sinceTipLeft; // since the mouse left a tool whose tip was shown
};

// The program's one balloon tool tip, made on first use (owned by the application).
BalloonToolTip& ToolTipBalloon();

} // namespace tbn
