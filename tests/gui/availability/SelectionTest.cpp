// Selecting tiles and what the action buttons do with the selection: booking in the editor, opening a
// reservation, the refusals, and which changes keep the selection.
#include "AvailabilityFixture.h"
#include "LookChecks.h"
#include "OtherWorkstation.h"
#include "QueryRows.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/TextBox.h"
#include "data/InitDatabase.h"
#include "data/Lookups.h"
#include "reservations/EditorReservation.h"

#include <QLineEdit>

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

    // The reservation editor that the view opened, shown and active.
    static EditorReservation* shownEditor()
    {
        auto* editor = qobject_cast<EditorReservation*>(LoadedForm(QStringLiteral("frm_EditorReservation")));
        if (!editor || !editor->isVisible()) return nullptr;
        editor->activateWindow();
        QApplication::setActiveWindow(editor);
        return editor;
    }
    // Fills in a new customer as the user does and confirms the booking with OK.
    static void bookForNewCustomer(EditorReservation* editor, const char* lastName)
    {
        auto* salutation = editor->findChild<DbCombo*>(QStringLiteral("drp_Salutation"));
        salutation->tbx_Text()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(salutation->tbx_Text(), Qt::Key_Down);
        for (const auto& [field, text] : {std::pair{"tbx_LastName", lastName}, std::pair{"tbx_Phone", "0228 123"}}) {
            auto* box = editor->findChild<TextBox*>(QLatin1String(field));
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box->editor(), QLatin1String(text));
        }
        test::clickNearCorner(editor->findChild<QWidget*>(QStringLiteral("btn_OK")));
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

TEST_F(SelectionTest, ATableJustBookedFromTheViewLeavesTheSelectionAndTheNextBookingTakesOnlyWhatIsShownSelected)
{
    test::copyLanguageFile(folder);
    ASSERT_TRUE(InitDatabase()); // the salutations the editor offers
    GlobalState& g = globals();
    g.CurrentVenueID = 1; // the start shows all rooms
    g.CurrentVenueText = QStringLiteral("Wintergarten");
    g.FormFadeTime = 0;
    g.ActiveMainView = 1; // the editor refreshes this view after its save
    g.CurrentUserName = QStringLiteral("Eva");
    RegisterReservationEditorForms();
    addTable(5, QStringLiteral("Tisch 5"), 4);
    makeView();

    clickTile(3);
    click(control("btn_AddSelect"));
    EditorReservation* editor = shownEditor();
    ASSERT_TRUE(editor);
    bookForNewCustomer(editor, "Adler");
    ASSERT_FALSE(editor->isVisible());
    EXPECT_EQ(test::queryRows("SELECT ReservationFX, VenueObjectFX FROM tbl_ResvObjects"), QStringList({"1|3"}));
    // The save rebuilt the grid keeping the selection: Tisch 3 is booked now, has no tile and left the selection.
    EXPECT_EQ(slotOf(3), 0);
    EXPECT_EQ(shownNames(), QStringList({"Tisch 5", "Tisch 7", "Tisch 12"}));
    EXPECT_TRUE(view->ObjectSelected().isEmpty());
    test::saveShot(view->grab().toImage(), QStringLiteral("availability_after_booking.png"));

    // The next party gets Tisch 5, and only Tisch 5.
    clickTile(5);
    click(control("btn_AddSelect"));
    editor = shownEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ObjectIDs(), "5");
    bookForNewCustomer(editor, "Berger");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(test::queryRows("SELECT ReservationFX, VenueObjectFX FROM tbl_ResvObjects ORDER BY ReservationFX"),
              QStringList({"1|3", "2|5"}));
    EXPECT_EQ(shownNames(), QStringList({"Tisch 7", "Tisch 12"}));
    EXPECT_TRUE(view->ObjectSelected().isEmpty());
}

TEST_F(SelectionTest, ASelectedTableBookedByAnotherWorkstationLeavesTheSelectionAtTheNextBuild)
{
    test::RecordingEditor editor;
    const struct
    {
        const char* what;
        const char* begin; // of the other workstation's booking of Tisch 3, on the working date
        const char* end;
        std::function<void(AvailabilityView&)> build;
        QStringList selected;
    } cases[] = {
        {"refresh", "14:00", "16:00", [](AvailabilityView& v) { v.RefreshReservations(false); }, {"ID=12"}},
        {"tab shown again", "15:30", "17:00", [](AvailabilityView& v) { v.SetTimeFilter(false); }, {"ID=12"}},
        // Tisch 3 is not shown by the search and leaves all the same.
        {"search", "13:00", "14:00", [](AvailabilityView& v) { v.SetFilter(Variant("Tisch 12"), false); }, {"ID=12"}},
        // Booked later that evening: free in the shown window (13:45 to 15:45), so it stays selected.
        {"booked later",
         "19:00",
         "21:00",
         [](AvailabilityView& v) { v.RefreshReservations(false); },
         {"ID=3", "ID=12"}},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.reset();
        makeView();
        clickTile(3);
        clickTile(12);
        {
            test::OtherWorkstation other(folder.databasePath());
            other.execute(QStringLiteral("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, "
                                         "ClientFX, Persons, State, Recurrency, Repetitions, RepParentID) VALUES "
                                         "(%1, -1, '2026-12-15 %2:00', '2026-12-15 %3:00', 1, 4, 1, 1, 0, 0)")
                              .arg(++id)
                              .arg(c.begin, c.end));
            other.execute(
                QStringLiteral("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (%1, 3)").arg(id));
        }
        c.build(*view);
        EXPECT_EQ(view->ObjectSelected(), c.selected);
        editor.calls.clear();
        click(control("btn_AddSelect"));
        EXPECT_EQ(editor.calls.value(2), "ObjectIDs=" + QStringList(c.selected).replaceInStrings("ID=", "").join(','));
        execute(QStringLiteral("DELETE FROM tbl_ResvObjects"));
    }
}

} // namespace
