#pragma once

#include "main/AvailabilityViewSeams.h"
#include "main/TabView.h"
#include "main/TimeBar.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tbn {

class DbList;
class ImageButton;
class ListModel;
class PictureBox;

// The condition that lists the reservations of the window [from, to) (date-times): those that begin in it,
// or begin at or after from and end before to, or cover it whole, or end inside it. One that ends exactly
// at from or begins exactly at to is not listed; one without EndDate only when it begins in the window. The
// dates are written into the text; SQLite finds the rows through the BeginDate index (OverlapCondition).
QString ReservationWindowCondition(double from, double to);

// The reservations list "frm_Reservations", the main window's second tab: the reservations of the working
// date that fall into the time window, for the current room or for all rooms, in the list "dbl_Reservations".
// Above it stand the time bar (the same as on the availability view, with this form's own members), the
// header "lbl_ReservationDate" and the room "lbl_Venue". A word search from the main window turns the list
// into a search over all reservations ("pic_Search" shown; "btn_RemoveFilter" returns to the window).
//
// The buttons open a new booking (on the availability tab), edit, delete, print or mail the cursor row, and
// open the date, time-window and room pickers. One instance serves the whole run.
class ReservationsList : public QWidget, public TabView, public TimeBarHost, public ReservationOpener
{
    Q_OBJECT
    Q_PROPERTY(double GDATEFROM MEMBER GDATEFROM)
    Q_PROPERTY(double GDATETO MEMBER GDATETO)
    Q_PROPERTY(bool BDATETOIS24 MEMBER BDATETOIS24)
    Q_PROPERTY(bool BRESETOPENHOURS MEMBER BRESETOPENHOURS)

public:
    static constexpr int Width = 1024;
    static constexpr int Height = 668;

    explicit ReservationsList(QWidget* parent = nullptr);
    ~ReservationsList() override;

    // Takes the day picked in the date picker and lists it.
    Q_INVOKABLE void RefreshReservations();
    // Takes the window the time-window picker has put into the globals and lists it.
    Q_INVOKABLE void RefreshTimeFilter() override;
    // Opens the reservation editor for the reservation; for a date of a series the user first chooses
    // between the whole series and this date (cancel opens nothing).
    Q_INVOKABLE void ShowReservationID(int vReservationID) override;
    // Word search over all reservations of every day and room; a search without hits says so and returns to
    // the time window.
    void SetFilter(const Variant& vSearchString, bool clearSelected = false) override;
    // Lists the reservations of the current room and window of the working date (the flag is not used: the
    // list keeps no selection of its own across a re-read).
    void SetTimeFilter(bool clearSelected = false) override;
    // Takes the room the room picker holds and lists it.
    void SetVenue() override;
    void ShowResvHeader() override;
    void RefreshTimeBar() override;
    void ShowTimeBar(const Variant& vTimeFrom, const Variant& vTimeTo) override;
    void ShowOpenHours();

    ListModel& list();
    TimeBar* timeBar() const { return m_timeBar; }

    // What the print and mail buttons call; the defaults are PrintReservation(id, true) and
    // SendReservationMail(id). An empty function restores the default (tests replace them).
    static void setPrintHook(std::function<void(int)> print);
    static void setMailHook(std::function<void(int)> mail);

public slots:
    void btn_AddNew_Click();
    void btn_Edit_Click();
    void btn_Delete_Click();
    void btn_Print_Click();
    void btn_SendMail_Click();
    void btn_Calendar_Click();
    void btn_SelectTime_Click();
    void btn_Rooms_Click();
    void btn_RemoveFilter_Click() { SetTimeFilter(); }

protected:
    void Form_Load();

private:
    ImageButton* makeButton(const QString& name, const QRect& geometry, const QString& caption);
    // The condition and the statement that list the reservations of the current room and window of the
    // working date.
    QString timeFilterCondition() const;
    static QString timeFilterSelect();
    // The cursor row's ID when a row is chosen; 0 after telling the user to choose one.
    int selectedID();
    void dbl_Reservations_ItemDblClick(const Variant& ID);
    void dbl_Reservations_KeyDown(int KeyCode, int Shift);

    DbList* m_dbl;
    TimeBar* m_timeBar;
    QLabel* m_lblVenue;
    QLabel* m_lblReservationDate;
    PictureBox* m_picSearch;
    ImageButton* m_btnRemoveFilter;
};

// Registers the factory of the reservations list ("frm_Reservations") in the shared-forms registry.
void RegisterReservationsListForms();

} // namespace tbn
