// Selecting tiles and what the action buttons do with the selection: booking in the editor, opening a
// reservation, the refusals, and which changes keep the selection.
#include "AvailabilityFixture.h"
#include "data/Lookups.h"

using namespace tbn;

namespace {

class SelectionTest : public test::AvailabilityFixture
{
protected:
    void SetUp() override
    {
        AvailabilityFixture::SetUp();
        for (int id : {3, 7, 12})
            addTable(id, QStringLiteral("Tisch %1").arg(id), 4);
        addTable(20, QStringLiteral("Terrasse 1"), 4, 2);
    }
};

TEST_F(SelectionTest, AClickOnAnyPartOfATileTogglesItAndTheOrderFollowsTheLastSelection)
{
    makeView();
    const struct
    {
        Part part;
        const char* name;
    } parts[] = {{Button, "btn_Object"}, {Name, "lbl_Object"}, {Persons, "lbl_Persons"}, {Box, "pic_Object"}};
    for (const auto& p : parts) {
        SCOPED_TRACE(p.name);
        clickTile(12, p.part);
        EXPECT_EQ(view->ObjectSelected(), QStringList({"ID=12"}));
        const int i = slotOf(12);
        EXPECT_EQ(view->pic_Object(i)->palette().color(QPalette::Window), QColor(170, 92, 46));
        EXPECT_EQ(view->lbl_Persons(i)->palette().color(QPalette::WindowText), QColor(251, 248, 242));
        EXPECT_EQ(image(view->btn_Object(i)->PictureActive()), image(pics().pic_ObjectSel(1)->PictureActive()));
        clickTile(12, p.part);
        EXPECT_TRUE(view->ObjectSelected().isEmpty());
        EXPECT_EQ(view->pic_Object(i)->palette().color(QPalette::Window), QColor(221, 202, 162));
        EXPECT_EQ(view->lbl_Object(i)->palette().color(QPalette::WindowText), QColor(51, 42, 41));
        // Not selected after a click: the free picture at rest in all three states.
        EXPECT_EQ(image(view->btn_Object(i)->PictureActive()), image(pics().pic_ObjectOK(1)->Picture()));
    }
    clickTile(12);
    clickTile(7);
    clickTile(3);
    clickTile(12);
    clickTile(12);
    EXPECT_EQ(view->ObjectSelected(), QStringList({"ID=7", "ID=3", "ID=12"}));
    EXPECT_TRUE(view->IsSelected("id=7"));
    view->RemoveSelected("ID=99"); // nothing to remove
    EXPECT_EQ(view->ObjectSelected().size(), 3);
}

TEST_F(SelectionTest, BookingHandsTheTablesInSelectionOrderToTheEditorShownModelessOverTheMainWindow)
{
    QWidget main;
    main.setObjectName("frm_Main");
    RegisterForm(&main);
    test::RecordingEditor editor;
    makeView();
    clickTile(12);
    clickTile(7);
    click(control("btn_AddSelect"));
    EXPECT_EQ(editor.calls, QStringList({"HideRepeats=0", "EditSerie=1", "ObjectIDs=12,7", "ReservationID=0"}));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.isWindow());
    EXPECT_EQ(editor.parentWidget(), &main);
    EXPECT_EQ(editor.windowModality(), Qt::NonModal);
    // The view stays as it was.
    EXPECT_EQ(view->ObjectSelected(), QStringList({"ID=12", "ID=7"}));
    editor.setParent(nullptr);
}

TEST_F(SelectionTest, WithoutAnEditorBookingDoesNothing)
{
    makeView();
    clickTile(3);
    click(control("btn_AddSelect"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SelectionTest, RefusalsWithTheirTexts)
{
    test::RecordingEditor editor;
    test::RecordingList list;
    globals().CurrentVenueID = 0; // all rooms, so tables of two rooms can be selected
    book(1, {3, 7}, 14, 15);
    const struct
    {
        const char* what;
        bool bookedMode;
        QList<int> tiles;
        const char* button;
        test::FakeMessages::Kind kind;
        int title, message;
    } cases[] = {
        {"book nothing", false, {}, "btn_AddSelect", test::FakeMessages::Info, 56, 57},
        {"book two rooms", false, {12, 20}, "btn_AddSelect", test::FakeMessages::Error, 58, 59},
        {"open nothing", true, {}, "btn_Edit", test::FakeMessages::Info, 56, 60},
        {"open two", true, {3, 7}, "btn_Edit", test::FakeMessages::Info, 61, 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.reset();
        makeView();
        if (c.bookedMode) click(control("btn_ShowNOK"));
        for (int t : c.tiles)
            clickTile(t);
        const QStringList before = view->ObjectSelected();
        messages.clear();
        messages.expect(c.kind);
        click(control(c.button));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(c.title));
        EXPECT_EQ(messages.shown()[0].message, GetText(c.message));
        EXPECT_EQ(view->ObjectSelected(), before);
    }
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(list.opened.isEmpty());
}

TEST_F(SelectionTest, OpeningABookedTableOpensTheReservationOfTheShownWindow)
{
    test::RecordingList list;
    book(1, {7}, -48, -46);        // two days ago
    book(2, {7}, 14.5, 16, false); // cancelled, inside the window
    book(4, {7}, 15, 17);          // inside the window, begins later
    book(3, {7}, 13, 14.5);        // inside the window, begins first
    book(5, {7}, 18, 20);          // later that day
    makeView();
    click(control("btn_ShowNOK"));
    clickTile(7);
    click(control("btn_Edit"));
    EXPECT_EQ(list.opened, QList<int>({3}));

    // After the window moved on to the evening, the evening's reservation.
    view->ShowTimeBar(Variant(18.0), Variant(20.0));
    view->SetTimeFilter(false);
    clickTile(7);
    click(control("btn_Edit"));
    EXPECT_EQ(list.opened, QList<int>({3, 5}));
}

TEST_F(SelectionTest, WhichChangesClearTheSelection)
{
    VenueSelect::setVenueID(1);
    VenueSelect::setVenueText("Wintergarten");
    const struct
    {
        const char* what;
        std::function<void(AvailabilityView&)> change;
        bool clears;
    } cases[] = {
        {"cancel", [](AvailabilityView& v) { click(v.findChild<ImageButton*>("btn_CancelSelect")); }, true},
        {"booked mode", [](AvailabilityView& v) { click(v.findChild<ImageButton*>("btn_ShowNOK")); }, true},
        {"room", [](AvailabilityView& v) { v.SetVenue(); }, true},
        {"a build that clears", [](AvailabilityView& v) { v.SetTimeFilter(true); }, true},
        {"tab shown again", [](AvailabilityView& v) { v.SetTimeFilter(false); }, false},
        {"search", [](AvailabilityView& v) { v.SetFilter(Variant("Tisch"), false); }, false},
        {"time window", [](AvailabilityView& v) { v.RefreshTimeFilter(); }, false},
        {"date", [](AvailabilityView& v) { v.RefreshReservations(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.reset();
        makeView();
        clickTile(12);
        clickTile(3);
        c.change(*view);
        EXPECT_EQ(view->ObjectSelected().isEmpty(), c.clears);
        if (!c.clears) {
            EXPECT_EQ(view->ObjectSelected(), QStringList({"ID=12", "ID=3"}));
            EXPECT_EQ(view->pic_Object(slotOf(3))->palette().color(QPalette::Window), QColor(170, 92, 46));
        }
    }
}

} // namespace
