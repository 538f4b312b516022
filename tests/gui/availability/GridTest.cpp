// The grid: which tables get a tile for the working date and window, where the tiles go, what they show,
// the search of the main window and a build that fails.
#include "AvailabilityFixture.h"
#include "LookChecks.h"

using namespace tbn;

namespace {

class GridTest : public test::AvailabilityFixture
{
};

TEST_F(GridTest, TilesFillRowsOfFiveAndTheGridIsAsHighAsItsRows)
{
    const struct
    {
        int tables;
        int height;
    } cases[] = {{1, 127}, {5, 127}, {6, 254}, {11, 381}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tables);
        execute("DELETE FROM tbl_VenueObjects");
        for (int id = 1; id <= c.tables; ++id)
            addTable(id, QStringLiteral("Tisch %1").arg(id), 4);
        view.reset();
        makeView();
        EXPECT_EQ(view->lScrollMax, c.height);
        EXPECT_EQ(control<PictureBox>("pic_Scroller")->height(), c.height);
        for (int id = 1; id <= c.tables; ++id) {
            const int i = slotOf(id);
            ASSERT_GT(i, 0);
            EXPECT_EQ(view->pic_Object(i)->pos(), QPoint(177 * ((id - 1) % 5), 127 * ((id - 1) / 5))) << id;
        }
    }
    // The sixth tile opens the second row.
    EXPECT_EQ(view->pic_Object(slotOf(6))->pos(), QPoint(0, 127));
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isHidden());
}

TEST_F(GridTest, ATileShowsNameSeatsAndKeepsItsKeysInTags)
{
    addTable(4, QStringLiteral("Fenster"), 1, 1, 3);
    addTable(9, QStringLiteral("Kamin"), 6, 1, 2);
    makeView();
    const int one = slotOf(4);
    const int six = slotOf(9);
    ASSERT_GT(one, 0);
    ASSERT_GT(six, 0);
    EXPECT_EQ(view->lbl_Object(one)->text(), "Fenster");
    EXPECT_EQ(view->lbl_Persons(one)->text(), "(1 Person)");
    EXPECT_EQ(view->lbl_Persons(six)->text(), "(6 Personen)");
    EXPECT_EQ(view->btn_Object(one)->Tag(), "OK");
    EXPECT_EQ(view->lbl_Object(one)->property("Tag").toString(), "3");
    EXPECT_EQ(view->lbl_Persons(one)->property("Tag").toString(), "1");
    // A free tile at rest shows the free picture of its object type.
    EXPECT_EQ(image(view->btn_Object(six)->Picture()), image(pics().pic_ObjectOK(2)->Picture()));
    EXPECT_EQ(image(view->btn_Object(six)->PictureActive()), image(pics().pic_ObjectOK(2)->PictureActive()));
    // Element 0 is the template and never a tile.
    EXPECT_TRUE(view->pic_Object(0)->isHidden());
}

TEST_F(GridTest, FewerTilesReuseTheSlotsAndFreeTheRest)
{
    for (int id = 1; id <= 7; ++id)
        addTable(id, QStringLiteral("Tisch %1").arg(id), 4);
    makeView();
    ASSERT_EQ(view->slotCount(), 7);
    book(1, {2, 3, 4, 5, 6}, 13, 16);
    view->SetTimeFilter(false);
    EXPECT_EQ(shownNames(), QStringList({"Tisch 1", "Tisch 7"}));
    EXPECT_EQ(view->slotCount(), 7); // slots stay loaded
    for (int i = 3; i <= 7; ++i) {
        EXPECT_TRUE(view->pic_Object(i)->isHidden()) << i;
        EXPECT_EQ(view->pic_Object(i)->Tag(), "") << i;
    }
    EXPECT_EQ(view->pic_Object(slotOf(7))->pos(), QPoint(177, 0));
    EXPECT_EQ(view->lScrollMax, 127);
}

TEST_F(GridTest, NothingToPlaceSaysSoAndHidesTheActions)
{
    makeView();
    EXPECT_EQ(control<QLabel>("lbl_AvailState")->text(), GetText(64));
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isVisible());
    for (const char* name : {"btn_AddSelect", "btn_Edit", "btn_CancelSelect"})
        EXPECT_TRUE(control(name)->isHidden()) << name;
    EXPECT_EQ(view->lScrollMax, 0);

    // Tables that are all free: in booked mode nothing to place either.
    addTable(1, QStringLiteral("Tisch 1"), 4);
    click(control("btn_ShowNOK"));
    EXPECT_EQ(control<QLabel>("lbl_AvailState")->text(), GetText(65));
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isVisible());
    EXPECT_TRUE(control("btn_Edit")->isHidden());

    click(control("btn_ShowOK"));
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isHidden());
    EXPECT_TRUE(control("btn_AddSelect")->isVisible());
    EXPECT_TRUE(control("btn_CancelSelect")->isVisible());
    EXPECT_TRUE(control("btn_Edit")->isHidden());
}

// The window is 13:45 to 15:45 of the working date (the clock's time, clipped and on the grid).
TEST_F(GridTest, AReservationCountsWhenItSharesTimeWithTheWindow)
{
    const struct
    {
        const char* what;
        double from, to;
        bool active;
        bool booked;
    } cases[] = {
        {"ends at the window's start", 12, 13.75, true, false},
        {"begins at the window's end", 15.75, 17, true, false},
        {"begins inside", 15.5, 18, true, true},
        {"ends inside", 12, 14, true, true},
        {"inside", 14, 15, true, true},
        {"spans the window", 10, 20, true, true},
        {"the same span", 13.75, 15.75, true, true},
        {"cancelled", 14, 15, false, false},
        {"the day before", -10, -8, true, false},
    };
    for (int i = 0; i < 9; ++i)
        addTable(i + 1, QStringLiteral("T%1").arg(i + 1), 2);
    for (int i = 0; i < 9; ++i)
        book(i + 1, {i + 1}, cases[i].from, cases[i].to, cases[i].active);
    makeView();
    ASSERT_EQ(control<QLabel>("lbl_ReservationDate")->text(), "Dienstag, 15. Dezember 2026 (13:45 - 15:45 Uhr)");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(slotOf(i + 1) == 0, cases[i].booked) << cases[i].what;
}

TEST_F(GridTest, AWindowToMidnightReachesTheDaysEnd)
{
    addTable(1, QStringLiteral("T1"), 2);
    addTable(2, QStringLiteral("T2"), 2);
    addTable(3, QStringLiteral("T3"), 2);
    book(1, {1}, 23.5, 24.5); // until after midnight
    book(2, {2}, 24, 26);     // from midnight on: touches the window's end
    book(3, {3}, 21, 22.5);   // ends at the window's start
    makeView();
    view->ShowTimeBar(Variant(22.5), Variant(24));
    ASSERT_TRUE(view->BDATETOIS24);
    view->SetTimeFilter(false);
    EXPECT_EQ(shownNames(), QStringList({"T2", "T3"}));
    EXPECT_EQ(control<QLabel>("lbl_ReservationDate")->text(), "Dienstag, 15. Dezember 2026 (22:30 - 00:00 Uhr)");
}

TEST_F(GridTest, BookedTablesInBothModes)
{
    for (int id = 1; id <= 3; ++id)
        addTable(id, QStringLiteral("Tisch %1").arg(id), 4, 1, 3);
    makeView();
    clickTile(2);
    clickTile(3);
    book(1, {2, 3}, 14, 16);

    // Free mode: the booked tables get no tile and leave the selection.
    view->SetTimeFilter(false);
    EXPECT_EQ(shownNames(), QStringList({"Tisch 1"}));
    EXPECT_TRUE(view->ObjectSelected().isEmpty());

    // Booked mode (the switch empties the selection): a tile each, with the booked picture.
    click(control("btn_ShowNOK"));
    EXPECT_TRUE(view->ObjectSelected().isEmpty());
    EXPECT_EQ(shownNames(), QStringList({"Tisch 2", "Tisch 3"}));
    int two = slotOf(2);
    EXPECT_EQ(view->btn_Object(two)->Tag(), "NOK");
    EXPECT_EQ(image(view->btn_Object(two)->Picture()), image(pics().pic_ObjectNOK(3)->Picture()));
    EXPECT_EQ(image(view->btn_Object(two)->PictureActive()), image(pics().pic_ObjectNOK(3)->Picture()));
    EXPECT_TRUE(control("btn_Edit")->isVisible());
    EXPECT_TRUE(control("btn_AddSelect")->isHidden());
    EXPECT_TRUE(control("btn_CancelSelect")->isHidden());

    // A selected booked table: a build that keeps the selection takes it out, and the tile shows it: the
    // booked picture at rest and the colours of a tile not selected. One click chooses it again.
    clickTile(2);
    EXPECT_EQ(image(view->btn_Object(two)->Picture()), image(pics().pic_ObjectNOKSel(3)->Picture()));
    EXPECT_EQ(view->pic_Object(two)->palette().color(QPalette::Window), QColor(170, 92, 46));
    view->SetTimeFilter(false);
    two = slotOf(2);
    EXPECT_TRUE(view->ObjectSelected().isEmpty());
    EXPECT_EQ(image(view->btn_Object(two)->Picture()), image(pics().pic_ObjectNOK(3)->Picture()));
    EXPECT_EQ(view->pic_Object(two)->palette().color(QPalette::Window), QColor(221, 202, 162));
    EXPECT_EQ(view->lbl_Object(two)->palette().color(QPalette::WindowText), QColor(51, 42, 41));
    EXPECT_EQ(view->lbl_Persons(two)->palette().color(QPalette::WindowText), QColor(51, 42, 41));
    test::saveShot(view->grab().toImage(), QStringLiteral("availability_booked_rebuilt.png"));
    clickTile(2);
    EXPECT_EQ(view->ObjectSelected(), QStringList({"ID=2"}));
    EXPECT_EQ(image(view->btn_Object(two)->Picture()), image(pics().pic_ObjectNOKSel(3)->Picture()));
    EXPECT_EQ(view->pic_Object(two)->palette().color(QPalette::Window), QColor(170, 92, 46));
}

TEST_F(GridTest, AllRoomsListsEveryRoomByRoomThenSort)
{
    addTable(1, QStringLiteral("Terrasse 1"), 4, 2, 1, 10);
    addTable(2, QStringLiteral("Winter B"), 4, 1, 1, 20);
    addTable(3, QStringLiteral("Winter A"), 4, 1, 1, 10);
    makeView();
    EXPECT_EQ(shownNames(), QStringList({"Winter A", "Winter B"}));
    globals().CurrentVenueID = 0;
    globals().CurrentVenueText = GetText(1);
    view->SetTimeFilter(true);
    EXPECT_EQ(shownNames(), QStringList({"Winter A", "Winter B", "Terrasse 1"}));
    EXPECT_EQ(control<QLabel>("lbl_Venue")->text(), "Alle Räume");
}

TEST_F(GridTest, SearchBySeatsOrByNameAndNoTextChangesTheQuery)
{
    addTable(1, QStringLiteral("Tisch 4"), 2);
    addTable(2, QStringLiteral("Bar"), 4);
    addTable(3, QStringLiteral("O'Brien's Ecke"), 6);
    addTable(4, QStringLiteral("Tisch 12"), 4);
    makeView();
    const struct
    {
        const char* search;
        QStringList shown;
    } cases[] = {
        {"4", {"Bar", "Tisch 12"}},
        {"isch", {"Tisch 4", "Tisch 12"}},
        {"ISCH 1", {"Tisch 12"}},
        {"O'Brien", {"O'Brien's Ecke"}},
        {"' OR 1=1 OR ObjectText='", {}},
        {"4,5", {}},
        {"   ", {"Tisch 4", "Bar", "O'Brien's Ecke", "Tisch 12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        view->SetFilter(Variant(QString::fromUtf8(c.search)), false);
        EXPECT_EQ(shownNames(), c.shown);
    }
    // The search is dropped when the selection is cancelled.
    view->SetFilter(Variant(QStringLiteral("Bar")), false);
    click(control("btn_CancelSelect"));
    EXPECT_EQ(shownNames().size(), 4);
}

TEST_F(GridTest, AFailedBuildShowsTheErrorOnceAndAnEmptyGrid)
{
    for (int id = 1; id <= 3; ++id)
        addTable(id, QStringLiteral("Tisch %1").arg(id), 4);
    makeView();
    ASSERT_EQ(shownNames().size(), 3);
    execute("DROP TABLE tbl_ResvObjects");
    messages.expect(test::FakeMessages::Error);
    view->SetTimeFilter(false);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(30));
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_EQ(view->lScrollMax, 0);
    EXPECT_TRUE(control("btn_AddSelect")->isHidden());
    // No "no table free" either: nothing was judged.
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isHidden());
}

TEST_F(GridTest, AWindowThatCannotBeShownIsAnErrorNotAStop)
{
    addTable(1, QStringLiteral("Tisch 1"), 4);
    globals().TimeGridHours = 0; // as on a first start, before the time grid is known
    messages.expect(test::FakeMessages::Error);
    makeView();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(30));
    globals().TimeGridHours = 0.25;
    view->RefreshReservations(false);
    EXPECT_EQ(shownNames(), QStringList({"Tisch 1"}));
}

} // namespace
