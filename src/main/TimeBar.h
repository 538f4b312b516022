#pragma once

#include "platform/Variant.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QMouseEvent;

namespace tbn {

class PictureBox;

// What a view that carries a time bar (the availability view, the reservations list) keeps for it and
// gives it. The view derives from this beside its widget class and its tab-view interface; its override
// of SetTimeFilter serves both.
class TimeBarHost
{
public:
    virtual ~TimeBarHost() = default;

    // The shown window as times of day (day numbers on day 0), written by the bar and read by the view's
    // queries and the reservation editor. GDATETO is 00:00 for a window that ends at midnight, which
    // BDATETOIS24 tells apart from a window that ends at the day's start.
    double GDATEFROM = 0;
    double GDATETO = 0;
    bool BDATETOIS24 = false;
    // Set when the opening hours have changed: the bar paints its opening periods again at its next drawing.
    bool BRESETOPENHOURS = false;

    // Writes the view's header for the window; the bar calls it at the end of every ShowTimeBar.
    virtual void ShowResvHeader() = 0;
    // Re-reads the view's rows for the window; the bar calls it with false (the selection stays) when the
    // mouse is released on the bar or a handle. A view without a selection ignores the flag.
    virtual void SetTimeFilter(bool clearSelected) = 0;
};

// The time bar "pic_TimeBar": the hours of the working date with the opening periods painted on, and the
// shown window as the bar "pic_Bar" that the user moves by dragging it ("pic_InnerBra") and stretches by
// its handles ("SizeLeft", "SizeRight"), always by steps of the time grid.
//
// Scale: positions in pixels from the bar's left edge; the day starts after an 18-pixel margin and 24 hours
// take 912 pixels (38 per hour). Left of 18 shows the end of the previous day, right of 930 the beginning of
// the next one. The window is held in the globals TimeFilterFrom and TimeFilterTo (decimal hours) and, as
// times of day, in the host's members.
class TimeBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DayLeft = 18;   // where hour 0 lies
    static constexpr int DayWidth = 912; // 24 hours

    explicit TimeBar(TimeBarHost* host, QWidget* parent = nullptr);

    // Shows the window from timeFrom to timeTo. Each is a time of day (a Date or a time text), whole hours
    // (9 gives 09:00) or decimal hours (9.5 gives 09:30); an end of 24 or more, or the text "24:00", is
    // midnight at the day's end. The window is rounded to the time grid, widened to the default duration
    // and cut at 24:00, then placed, and the host writes its header.
    void ShowTimeBar(const Variant& timeFrom, const Variant& timeTo);
    // ShowTimeBar(TimeFilterFrom, TimeFilterTo).
    void RefreshTimeBar();
    // Paints the opening periods of the working date's weekday (and the previous day's evening and the
    // next day's morning in the margins) when the day to show differs from the one painted.
    void ShowOpenHours();

    // The bar's own picture, what shows outside the opening periods.
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // What is painted: the picture with the opening periods copied onto it.
    QImage Image() const { return m_image; }

    PictureBox* pic_Bar() const { return m_bar; }
    PictureBox* pic_InnerBra() const { return m_innerBar; }
    QLabel* SizeLeft() const { return m_sizeLeft; }
    QLabel* SizeRight() const { return m_sizeRight; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Handle
    {
        Move,
        Start,
        End
    };
    void dragMove(Handle handle, int screenX);
    void dragRelease();
    void clearImage();
    void paintPeriod(const Variant& from, const Variant& to, bool endZeroIs24, int shift);

    TimeBarHost* m_host;
    QPixmap m_picture;
    QImage m_image;
    PictureBox* m_bar = nullptr;
    PictureBox* m_innerBar = nullptr;
    QLabel* m_sizeLeft = nullptr;
    QLabel* m_sizeRight = nullptr;
    int iDragStartX = 0;  // screen x of the pointer where the drag stands, moved along with the bar
    int m_paintedDay = 0; // weekday (1 Monday to 7 Sunday) whose periods are painted; 0 none
    bool m_paintedClosed = false;
};

} // namespace tbn
