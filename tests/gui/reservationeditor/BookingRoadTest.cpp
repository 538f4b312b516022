// The booking road from the main window: the availability view opens the editor for two tables from
// 19:00 to 21:00, the user finds a customer, picks him, books him weekly with three repeats and confirms;
// the database then holds the customer, four reservations with eight links and the preferences, and the
// view in use shows the new state.
#include "EditorFixture.h"

#include "controls/Shadow.h"
#include "main/MainWindow.h"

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
