#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

class QScrollBar;
class QWidget;

namespace tbn {

// The horizontal (bar 0) and the vertical (bar 1) scroll bar of one window as a pair of value controls,
// with the range, page and position arithmetic of the Windows scroll bars: a bar holds a smallest and a
// largest position, a page size and a position kept within smallest .. largest - page + 1. Max reads the
// largest position less the page. The bars are shown through two Qt scroll bars placed at the right and
// the bottom edge of the window's contents; always in the plain style.
//
// Window messages arrive as calls of the handle... operations (the Qt bars and the window's wheel events
// are translated into them), so the arithmetic and the events can be driven without a window.
class cScrollBars : public QObject
{
    Q_OBJECT
public:
    enum Bar { Horizontal = 0, Vertical = 1 };
    // Scroll codes of the scroll messages.
    enum ScrollCode {
        LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5,
        Top = 6, Bottom = 7, EndScroll = 8
    };
    // Hit-test codes of a mouse press on the window's frame.
    enum HitTest { HitHScroll = 6, HitVScroll = 7 };

    explicit cScrollBars(QObject* parent = nullptr);
    ~cScrollBars() override;

    bool Visible(int eBar) const;
    void setVisible(int eBar, bool bState);
    int Orientation() const { return m_orientation; } // 0 horizontal only, 1 vertical only, 2 both
    void setOrientation(int eOrientation);
    int Style() const { return m_style; } // 0 regular; other styles are refused in plain mode
    void setStyle(int eStyle);
    int SmallChange(int eBar) const;
    void setSmallChange(int eBar, int lSmallChange);
    bool Enabled(int eBar) const;
    void setEnabled(int eBar, bool bEnabled);
    int Min(int eBar) const;
    void setMin(int eBar, int iMin);
    int Max(int eBar) const;
    void setMax(int eBar, int iMax);
    int Value(int eBar) const;
    void setValue(int eBar, int iValue);
    int LargeChange(int eBar) const;
    void setLargeChange(int eBar, int iLargeChange);
    bool CanBeFlat() const { return !m_plain; }

    // Attaches the object to a window (null: to none); the window gets the two Qt bars as children.
    void Create(QWidget* hWndA);
    QWidget* window() const { return m_window; }
    QScrollBar* bar(int eBar) const;
    // Places the bars at the right and bottom edge of the window's contents (after the window's margins
    // changed; resizes are followed by themselves).
    void layoutBars();
    // Whether the window shows the bar now.
    bool isShown(int eBar) const;
    // Lines per wheel notch (the system's setting; 3 when it gives less than 1).
    int wheelLines() const { return m_wheelLines; }
    void setWheelLines(int lines) { m_wheelLines = lines < 1 ? 3 : lines; }
    // The window's scroll-bar size in pixels, as the system reports it.
    static int systemBarSize();

    // The window messages. Scroll code of a bar (trackPos: the thumb's position while it is dragged).
    int handleScroll(int eBar, int code, int trackPos = 0);
    // A wheel turn: delta 120 per notch, positive away from the user.
    int handleMouseWheel(int delta);
    // A mouse press on the window's frame: hit-test code and button (1 left, 2 right, 4 middle).
    int handleFrameButton(int hitTest, int button);

    // The largest position and page size of a bar, as the window's bar holds them.
    int largestPosition(int eBar) const { return m_info[eBar].max; }
    int pageSize(int eBar) const { return m_info[eBar].page; }

signals:
    void ScrollClick(int eBar, int eButton);
    void Scroll(int eBar);
    void Change(int eBar);
    // Before a wheel turn moves the vertical bar; the handler may change the bar and the amount (0
    // cancels the scroll).
    void MouseWheel(int& eBar, int& lAmount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Info
    {
        int min = 0;
        int max = 0;
        int page = 0;
        int pos = 0;
    };
    static bool validBar(int eBar) { return eBar == 0 || eBar == 1; }
    void setInfo(int eBar, const int* min, const int* max, const int* page, const int* pos);
    void changeCheck(int eBar, bool thumb);
    void syncBar(int eBar);
    void showBar(int eBar, bool show);
    void onAction(int eBar, int action);
    void detach();

    QPointer<QWidget> m_window;
    QPointer<QScrollBar> m_bars[2];
    Info m_info[2];
    int m_orientation = 2;
    int m_style = 0;
    bool m_plain = false;
    int m_smallChange[2] = {1, 1};
    bool m_visible[2] = {false, false};
    bool m_enabled[2] = {false, false};
    bool m_shown[2] = {false, false};
    int m_wheelLines = 3;
    int m_lastValue[2] = {0, 0};
    bool m_attached = false;
    bool m_syncing = false;
    int m_pendingWheel = 0; // wheel steps short of a notch
};

} // namespace tbn
