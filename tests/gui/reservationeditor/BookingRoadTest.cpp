// The booking road from the main window: the availability view opens the editor for two tables from
// 19:00 to 21:00, the user finds a customer, picks him, books him weekly with three repeats and confirms;
// the database then holds the customer, four reservations with eight links and the preferences, and the
// view in use shows the new state. And a weekly series changed from the reservations list after one of its
// dates was cancelled and another moved alone, both taken by other guests since.
#include "EditorFixture.h"

#include "controls/Shadow.h"
#include "main/MainWindow.h"
#include "reservations/ReservationsList.h"

#include <QDir>

using namespace tbn;

namespace {

class BookingRoad : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The views are made by the main window and live in its tabs.
        availability.reset();
        test::linkLanguagePictures(folder);
        SetFormFactory(QStringLiteral("frm_Availability"), [this] {
            auto* view = new test::StandInAvailability;
            view->GDATEFROM = oledate::timeValue(19, 0, 0);
            view->GDATETO = oledate::timeValue(21, 0, 0);
            view->resize(300, 200);
            shownView = view;
            return view;
        });
        SetFormFactory(QStringLiteral("frm_Customers"), [this] {
            auto* view = new test::StandInCustomers;
            view->resize(300, 200);
            customers = view;
            return view;
        });
        MainWindow::setExitHook([] {});
    }
    void TearDown() override
    {
        window.reset();
        MainWindow::setExitHook({});
        EditorFixture::TearDown();
    }

    test::StandInAvailability* shownView = nullptr;
    test::StandInCustomers* customers = nullptr;
    std::unique_ptr<MainWindow> window;
};

// A weekly series on Saturday evenings, changed from the reservations list: the list cancels one date or
// opens the editor for one date or for the whole series, as the user chooses in the series dialog.
class SeriesRoad : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        test::linkLanguagePictures(folder);
        RegisterReservationsListForms();
        globals().CurrentVenueID = 0;
        globals().CurrentVenueText = QStringLiteral("Alle Räume");
        evening(19, 15);
    }

    // The time window the availability view shows: two hours from the given time; new bookings take it.
    void evening(int hour, int minute)
    {
        availability->GDATEFROM = oledate::timeValue(hour, minute, 0);
        availability->GDATETO = oledate::timeValue(hour + 2, minute, 0);
    }
    // Books table 3 on the day for a new customer, as the availability view opens the editor; a weekly
    // series when repeats is above 0.
    void book(double day, const QString& lastName, int repeats = 0)
    {
        globals().WorkingDate = day;
        ASSERT_TRUE(open(false, true, QStringLiteral("3"), 0));
        step(w<DbCombo>("drp_Salutation"), 1);
        type(box("tbx_LastName"), lastName);
        type(box("tbx_Phone"), QStringLiteral("0228 4"));
        if (repeats > 0) {
            step(w<DbCombo>("drp_Interval"), 3);
            typeAndLeave("tbx_Repetitions", QString::number(repeats));
        }
        ok();
        ASSERT_FALSE(editor->isVisible());
    }
    void ok() { click(w("btn_OK")); }

    // The reservations list on the day, 18:00 to 22:00, all rooms.
    ReservationsList& list(double day)
    {
        globals().WorkingDate = day;
        if (!view) {
            view = qobject_cast<ReservationsList*>(SharedForm(QStringLiteral("frm_Reservations")));
            EXPECT_TRUE(view);
            view->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        view->ShowTimeBar(Variant(18.0), Variant(22.0));
        view->SetTimeFilter();
        return *view;
    }
    // Clicks the reservation's row in the list, then the button; the series dialog is answered with the
    // button named.
    void onDate(double day, int reservationId, const char* button, const char* seriesChoice)
    {
        ListModel& l = list(day).list();
        const int pos = l.GetRowPos(Variant(reservationId));
        ASSERT_GT(pos, 0) << "row " << reservationId << " not listed";
        QTest::mouseClick(view->findChild<DbList*>(QStringLiteral("dbl_Reservations")), Qt::LeftButton, {},
                          QPoint(60, 2 + l.GetHeaderHeight() + (pos - 1) * l.RowHeight() + 10));
        ASSERT_EQ(l.CursorID().toLong(), reservationId);
        test::ModalAnswer answer([seriesChoice](QDialog* d) {
            EXPECT_EQ(d->objectName(), "frm_DialogSerie");
            click(d->findChild<QWidget*>(QLatin1String(seriesChoice)));
        });
        click(view->findChild<QWidget*>(QLatin1String(button)));
        EXPECT_TRUE(answer.answered());
    }
    // The editor the list opened.
    EditorReservation* opened()
    {
        editor = qobject_cast<EditorReservation*>(LoadedForm(QStringLiteral("frm_EditorReservation")));
        EXPECT_TRUE(editor && editor->isVisible());
        if (!editor || !QTest::qWaitForWindowExposed(editor)) return nullptr;
        editor->activateWindow();
        QApplication::setActiveWindow(editor);
        return editor;
    }
    static QStringList reservations()
    {
        return rows("SELECT ReservationID, RepParentID, RepModified, Active, BeginDate, EndDate, Persons, ListClient "
                    "FROM tbl_Reservations ORDER BY ReservationID");
    }

    ReservationsList* view = nullptr;
};

const double Saturday2 = test::at(2027, 1, 2), Saturday9 = test::at(2027, 1, 9), Saturday16 = test::at(2027, 1, 16),
             Saturday23 = test::at(2027, 1, 23);

} // namespace

TEST_F(BookingRoad, APickedCustomerBookedWeeklyThreeTimesEndsWithItsRowsInTheDatabase)
{
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(shownView);
    ASSERT_TRUE(customers);
    EXPECT_EQ(globals().ActiveMainView, 1);
    customers->list->model().ChangeRecordset();
    shownView->calls.clear();
    const auto listBefore = customers->list->model().RecordSet();

    // The availability view books its selected tables.
    ASSERT_TRUE(open(false, true, "1,2", 0));
    EXPECT_EQ(editor->parentWidget(), window.get());
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "19:00");

    click(w("btn_Search"));
    type(box("tbx_Search"), "bergmann");
    auto* list = w<DbList>("dbl_Customers");
    ASSERT_EQ(list->model().RecordCount(), 1);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 21 + 10));
    ASSERT_EQ(box("tbx_LastName")->Text(), "Bergmann");
    // The user corrects the phone number and adds a wish.
    type(box("tbx_Phone"), "0221 999");
    click(pref(3));
    step(w<DbCombo>("drp_Interval"), 3);
    type(box("tbx_Repetitions"), "3");
    click(w("btn_OK"));

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(count("tbl_Clients"), 2);
    EXPECT_EQ(rows("SELECT LastName, Phone, Created, MutDate, MutUser FROM tbl_Clients WHERE ClientID=7"),
              QStringList{"Bergmann|0221 999|02.01.2026|12.12.2026|Eva"});
    EXPECT_EQ(rows("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=7 ORDER BY PrefFX"),
              (QStringList{"1", "3", "8"}));
    EXPECT_EQ(rows("SELECT ReservationID, RepParentID, ClientFX, BeginDate, EndDate, Persons, ListClient, Recurrency, "
                   "Repetitions, Prefs FROM tbl_Reservations ORDER BY BeginDate"),
              (QStringList{
                  "1|0|7|04.01.2027 19:00:00|04.01.2027 21:00:00|6|Ida Bergmann (Atelier Berg, Köln)|4|3|"
                  "Fensterplatz, Kinderstuhl, Stammgast",
                  "2|1|7|11.01.2027 19:00:00|11.01.2027 21:00:00|6|Ida Bergmann (Atelier Berg, Köln)|1|0|"
                  "Fensterplatz, Kinderstuhl, Stammgast",
                  "3|1|7|18.01.2027 19:00:00|18.01.2027 21:00:00|6|Ida Bergmann (Atelier Berg, Köln)|1|0|"
                  "Fensterplatz, Kinderstuhl, Stammgast",
                  "4|1|7|25.01.2027 19:00:00|25.01.2027 21:00:00|6|Ida Bergmann (Atelier Berg, Köln)|1|0|"
                  "Fensterplatz, Kinderstuhl, Stammgast",
              }));
    EXPECT_EQ(rows("SELECT ReservationFX, VenueObjectFX FROM tbl_ResvObjects ORDER BY ReservationFX, VenueObjectFX"),
              (QStringList{"1|1", "1|2", "2|1", "2|2", "3|1", "3|2", "4|1", "4|2"}));
    // The tab in use shows the new state at once; the customer list is read again.
    EXPECT_EQ(shownView->calls, QStringList{"SetTimeFilter(false)"});
    EXPECT_NE(customers->list->model().RecordSet(), listBefore);
}

TEST_F(SeriesRoad, DatesCancelledOrEditedAloneNeitherBlockNorAreBookedByAChangeOfTheWholeSeries)
{
    // Kramer every Saturday 19:15-21:15 at table 3, four times: 1 on the 2nd, 2, 3 and 4 on the 9th, 16th, 23rd.
    book(Saturday2, QStringLiteral("Kramer"), 3);
    ASSERT_EQ(rows("SELECT ReservationID, BeginDate FROM tbl_Reservations ORDER BY 1"),
              (QStringList{"1|02.01.2027 19:15:00", "2|09.01.2027 19:15:00", "3|16.01.2027 19:15:00",
                           "4|23.01.2027 19:15:00"}));

    // Kramer cancels the 9th ("Nur dieser Termin"); Schulz gets table 3 that evening.
    onDate(Saturday9, 2, "btn_Delete", "btn_SelectElement");
    EXPECT_EQ(rows("SELECT Active FROM tbl_Reservations WHERE ReservationID=2"), QStringList{"False"});
    book(Saturday9, QStringLiteral("Schulz"));
    ASSERT_EQ(rows("SELECT ReservationID, BeginDate FROM tbl_Reservations WHERE ListClient='Schulz'"),
              QStringList{"5|09.01.2027 19:15:00"});

    // Kramer comes with five from now on: the whole series, its persons changed.
    QStringList before = reservations();
    onDate(Saturday16, 3, "btn_Edit", "btn_SelectSerie");
    ASSERT_TRUE(opened());
    ASSERT_EQ(editor->ReservationID(), 1);
    typeAndLeave("tbx_Persons", "5");
    ok();
    EXPECT_FALSE(editor->isVisible());
    for (QString& row : before)
        if (row.endsWith("|Kramer")) row.replace("|6|Kramer", "|5|Kramer");
    EXPECT_EQ(reservations(), before);
    EXPECT_EQ(rows("SELECT Active FROM tbl_Reservations WHERE ReservationID=2"), QStringList{"False"});

    // The 16th moves to the Sunday alone; Lange gets table 3 on the Saturday; the whole series to six.
    onDate(Saturday16, 3, "btn_Edit", "btn_SelectElement");
    ASSERT_TRUE(opened());
    typeAndLeave("tbx_ResvDate", "17.1.2027");
    ok();
    EXPECT_FALSE(editor->isVisible());
    book(Saturday16, QStringLiteral("Lange"));
    before = reservations();
    onDate(Saturday23, 4, "btn_Edit", "btn_SelectSerie");
    ASSERT_TRUE(opened());
    typeAndLeave("tbx_Persons", "6");
    ok();
    EXPECT_FALSE(editor->isVisible());
    for (QString& row : before)
        if (row.endsWith("|5|Kramer") && !row.startsWith("3|")) row.replace("|5|Kramer", "|6|Kramer");
    EXPECT_EQ(reservations(), before);
    EXPECT_EQ(rows("SELECT RepModified, BeginDate, Persons FROM tbl_Reservations WHERE ReservationID=3"),
              QStringList{"True|17.01.2027 19:15:00|5"});

    // Vogt has table 3 on the 23rd until 19:00; the whole series an hour earlier clashes with him there.
    evening(17, 0);
    book(Saturday23, QStringLiteral("Vogt"));
    before = reservations();
    onDate(Saturday23, 4, "btn_Edit", "btn_SelectSerie");
    ASSERT_TRUE(opened());
    typeAndLeave("tbx_TimeFrom", "18:15");
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Tische bereits reserviert");
    EXPECT_EQ(messages.shown()[0].message, "Die gewählten Tische sind am Samstag, 23. Januar 2027 um 17:00 Uhr "
                                           "bereits reserviert.\r\nBitte wählen Sie eine andere Zeit oder andere "
                                           "Tische.");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(reservations(), before);
}
