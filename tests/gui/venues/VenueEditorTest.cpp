// The room and table editor: the two entry halves and their states, the persons check, saving with the
// renumbering, deleting, reordering by drag and drop, Cancel and the first-run chain.
#include "LookChecks.h"
#include "OtherWorkstation.h"
#include "VenuesFixture.h"

#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "main/VenueSelect.h"

#include <QMimeData>

using namespace tbn;
using namespace tbn::test;

namespace {

// Fixture for rooms in tbl_Venues and their tables in tbl_VenueObjects; the rows are inserted
// first and the editor is opened afterwards so that it loads them.
class VenueEditor : public VenuesFixture
{
protected:
    // Keeps both lists because most tests click into them and read their models.
    void openEditor()
    {
        form = open<EditorVenues>("frm_EditorVenues");
        ASSERT_TRUE(form);
        venues = child<DbList>(form, "dbl_Venues");
        objects = child<DbList>(form, "dbl_Objects");
    }
    // "ASD" for add, save and delete shown, "-" for hidden.
    QString buttons(const char* what) const
    {
        // Button names are btn_ plus an action plus the half, so "Object" checks btn_AddObject,
        // btn_SaveObject and btn_DeleteObject.
        const QString w = QLatin1String(what);
        auto mark = [&](const QString& action, char letter) {
            return QChar(shown(form->findChild<QWidget*>(QStringLiteral("btn_") + action + w)) ? letter : '-');
        };
        return QString(mark(QStringLiteral("Add"), 'A')) + mark(QStringLiteral("Save"), 'S') +
               mark(QStringLiteral("Delete"), 'D');
    }
    // Active is stored as -1 or 0, like DayClosed and Yearly in the other tests; Sort is given
    // explicitly so the order is known.
    static void addVenueRow(int id, const char* text, int sort, bool active = true)
    {
        execute(QStringLiteral("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (%1, '%2', %3, %4)")
                    .arg(id)
                    .arg(QLatin1String(text))
                    .arg(active ? -1 : 0)
                    .arg(sort));
    }
    // Every inserted table has type 1 and 4 persons; only the room, the text and the sort vary.
    static void addObjectRow(int id, int venue, const char* text, int sort)
    {
        execute(QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                               "Persons, Sort) VALUES (%1, %2, '%3', 1, 4, %4)")
                    .arg(id)
                    .arg(venue)
                    .arg(QLatin1String(text))
                    .arg(sort));
    }
    // Rows come back as "Text|Sort" in sort order, which makes both the order and the renumbering
    // visible.
    static QStringList venueOrder()
    {
        return rows(QStringLiteral("SELECT VenueText, Sort FROM tbl_Venues ORDER BY Sort"));
    }

    // A row drag that starts on the cursor row of `from` and drops on screen row `row` of `to`, `y` pixels into it.
    int dragAndDrop(DbList* from, DbList* to, int row, int y)
    {
        // The payload carries the source list's own drag text, as a real drag from that list
        // would.
        QMimeData data;
        data.setText(from->model().dragText());
        // The start-drag handler is called with this allowed effect before any event is sent.
        int allowed = 2;
        from->model().tbx_DummyForDrag_OLEStartDrag(&data, allowed);
        // rowPoint(row, y) lies y pixels into screen row row; the tests use 4 for the upper half
        // and 15 for the lower half.
        const QPoint pos = rowPoint(row, y);
        // Enter, move and drop are sent in the order a real drag produces; when the move is not
        // accepted or carries no action, no drop is sent and 0 is returned.
        QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &move);
        if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction) return 0;
        QDropEvent drop(QPointF(pos), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &drop);
        // After the drop the source list is told the drag ended with effect 2, and that same 2 is
        // returned.
        from->model().handleOLECompleteDrag(2);
        return 2;
    }

    EditorVenues* form = nullptr;
    DbList* venues = nullptr;
    DbList* objects = nullptr;
};

} // namespace

TEST_F(VenueEditor, OpensWithoutARoomAndShowsAClickedRoomWithItsTables)
{
    // The second room is inactive, to show that the list includes it.
    addVenueRow(1, "Saal", 10);
    addVenueRow(2, "Terrasse", 20, false);
    addObjectRow(11, 1, "Tisch 1", 10);
    addObjectRow(12, 1, "Tisch 2", 20);
    openEditor();
    // With no room selected, only Add is offered for rooms, and the table area and OK are hidden.
    EXPECT_EQ(buttons("Venue"), QStringLiteral("A--"));
    EXPECT_FALSE(shown(child(form, "cont_Tables")));
    EXPECT_FALSE(shown(child(form, "btn_OK")));
    EXPECT_EQ(venues->model().RecordCount(), 2) << "inactive rooms are listed too";

    // Clicking the first row selects Saal and loads its tables.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(form->venueID(), 1);
    EXPECT_EQ(child<TextBox>(form, "tbx_VenueText")->Text(), QStringLiteral("Saal"));
    EXPECT_TRUE(shown(child(form, "cont_Tables")));
    EXPECT_EQ(buttons("Venue"), QStringLiteral("A-D"));
    EXPECT_EQ(objects->model().RecordCount(), 2);
    // The header of the table column includes the selected room's name.
    EXPECT_EQ(objects->model().Columns.Item(Variant(1))->ColumnText, GetText(141, QStringLiteral("Saal")));
    EXPECT_EQ(form->venueObjectID(), 11) << "the object fields follow the list's cursor after Page Up";
    EXPECT_EQ(child<TextBox>(form, "tbx_ObjectText")->Text(), QStringLiteral("Tisch 1"));
    EXPECT_EQ(buttons("Object"), QStringLiteral("A-D"));

    // The second, inactive room loads with its Active check at 0.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(1));
    EXPECT_EQ(child<ImageCheck>(form, "chk_Active")->Value(), 0);
    // This room has no tables, so moving down in the empty table list leaves it empty.
    click(child(form, "obtn_MoveDown"));
    EXPECT_EQ(objects->model().RecordCount(), 0);
}

TEST_F(VenueEditor, PersonsMustBeAWholeNumberOfAtLeastOne)
{
    addVenueRow(1, "Saal", 10);
    openEditor();
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
    // A new table starts with 1 person and type 1.
    click(child(form, "btn_AddObject"));
    EXPECT_EQ(child<TextBox>(form, "tbx_Persons")->Text(), QStringLiteral("1"));
    EXPECT_EQ(child<DbCombo>(form, "drp_Type")->ID().toLong(), 1);
    type(child<TextBox>(form, "tbx_ObjectText"), QStringLiteral("Tisch 1"));
    struct Case
    {
        const char* persons;
        bool saveShown;
    };
    // Zero, a negative number, letters and an empty field hide Save, while 4 and "2,5" show it;
    // Add stays hidden as long as the entry is being edited.
    for (const Case& c : {Case{"0", false}, Case{"-2", false}, Case{"abc", false}, Case{"", false}, Case{"4", true},
                          Case{"2,5", true}}) {
        SCOPED_TRACE(c.persons);
        type(child<TextBox>(form, "tbx_Persons"), QLatin1String(c.persons));
        EXPECT_EQ(shown(child(form, "btn_SaveObject")), c.saveShown);
        EXPECT_FALSE(shown(child(form, "btn_AddObject")));
    }
    // The last value typed, "2,5", is stored as 2; as the first table of its room, it gets Sort
    // 10.
    click(child(form, "btn_SaveObject"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ObjectText, Persons, ObjectTypeFX, VenueFX, Sort, MutUser FROM "
                                  "tbl_VenueObjects")),
              QStringList{QStringLiteral("Tisch 1|2|1|1|10|Anna")});
    EXPECT_EQ(buttons("Object"), QStringLiteral("A--"));
    // The cursor stays on the saved row, whose key is 1.
    EXPECT_EQ(SafeCLng(objects->model().CursorID()), 1.0) << "the cursor stays on the saved row";
}

TEST_F(VenueEditor, NewRowsComeLastAndTheOrderIsRenumbered)
{
    // The rooms start at key 5, so the new room's key 7 follows the highest key rather than the
    // count.
    addVenueRow(5, "Saal", 10);
    addVenueRow(6, "Bar", 20);
    addObjectRow(11, 5, "Tisch 1", 10);
    addObjectRow(12, 5, "Tisch 2", 20);
    addObjectRow(13, 6, "Tresen", 10);
    openEditor();
    auto* text = child<TextBox>(form, "tbx_VenueText");
    click(child(form, "btn_AddVenue"));
    type(text, QStringLiteral("Garten"));
    EXPECT_EQ(buttons("Venue"), QStringLiteral("-S-"));
    // Enter in the name field saves, just as the Save button does.
    QTest::keyClick(text->editor(), Qt::Key_Return);
    // Sort numbers are renumbered in steps of 10, and the new room comes last at 30.
    EXPECT_EQ(venueOrder(),
              (QStringList{QStringLiteral("Saal|10"), QStringLiteral("Bar|20"), QStringLiteral("Garten|30")}));
    EXPECT_EQ(value(QStringLiteral("SELECT VenueID FROM tbl_Venues WHERE VenueText='Garten'")), QStringLiteral("7"));
    EXPECT_EQ(buttons("Venue"), QStringLiteral("A--"));
    // The new room is not selected, so its table area stays hidden until it is clicked.
    EXPECT_FALSE(shown(child(form, "cont_Tables"))) << "a new room is clicked before it takes tables";
    EXPECT_EQ(venues->model().RecordCount(), 3);

    // The list shows the new room in its last row; a new table of a room lands last among its tables.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(text->Text(), QStringLiteral("Garten"));
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(text->Text(), QStringLiteral("Saal"));
    click(child(form, "btn_AddObject"));
    type(child<TextBox>(form, "tbx_ObjectText"), QStringLiteral("Tisch 3"));
    click(child(form, "btn_SaveObject"));
    // Tisch 3 gets 30, after 10 and 20 within Saal, while Tresen in the other room keeps 10.
    EXPECT_EQ(rows(QStringLiteral("SELECT ObjectText, Sort FROM tbl_VenueObjects ORDER BY VenueFX, Sort")),
              (QStringList{"Tisch 1|10", "Tisch 2|20", "Tisch 3|30", "Tresen|10"}));
    test::saveShot(form->grab().toImage(), QStringLiteral("frm_EditorVenues-new-rows-last.png"));

    // Enter saves even an empty name.
    click(child(form, "btn_AddVenue"));
    // Even with no name typed, Enter stores a fourth room.
    QTest::keyClick(text->editor(), Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_Venues")), QStringLiteral("4"));
}

TEST_F(VenueEditor, DropsLandAboveOrBelowTheTargetAndTheOtherListRefuses)
{
    addVenueRow(1, "A", 10);
    addVenueRow(2, "B", 20);
    addVenueRow(3, "C", 30);
    addObjectRow(11, 1, "T1", 10);
    openEditor();
    // C, in screen row 2, is dropped on the upper half of A and lands above it; all three are
    // renumbered from 10.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(2)); // C
    EXPECT_EQ(dragAndDrop(venues, venues, 0, 4), 2);            // upper half of A
    EXPECT_EQ(venueOrder(), (QStringList{"C|10", "A|20", "B|30"}));

    // C is now in row 0; dropped on the lower half of A in row 1, it lands below A.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0)); // C
    dragAndDrop(venues, venues, 1, 15);                         // lower half of A
    EXPECT_EQ(venueOrder(), (QStringList{"A|10", "C|20", "B|30"}));

    // A drop of a row onto itself leaves the order unchanged and leaves the form's drag state at
    // 1.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(1)); // C onto itself
    dragAndDrop(venues, venues, 1, 4);
    EXPECT_EQ(venueOrder(), (QStringList{"A|10", "C|20", "B|30"}));
    EXPECT_EQ(form->dragState(), 1);

    // Selecting A shows its table list, which is the target of the drag-over below.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0)); // A, with its table
    ASSERT_TRUE(shown(objects));
    int effect = 2;
    QMimeData data;
    // The table list's drag-over handler sets the effect to 0, which refuses the drop.
    objects->model().handleOLEDragOver(&data, effect, 1, 0, 40, rowPoint(0).y(), 2);
    EXPECT_EQ(effect, 0) << "a row dragged from the room list cannot be dropped on the tables";
}

TEST_F(VenueEditor, DeletingARoomAsksAndLeavesItsTablesBehind)
{
    addVenueRow(1, "Saal", 10);
    addObjectRow(11, 1, "Tisch 1", 10);
    openEditor();
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
    // The answer 6 deletes the room; its table row remains in the database.
    messages.expect(FakeMessages::Question, 6);
    QTest::keyClick(venues, Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, GetText(135, QStringLiteral("Saal")));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_Venues")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_VenueObjects")), QStringLiteral("1"));
    EXPECT_EQ(buttons("Venue"), QStringLiteral("A--"));

    // A new room never takes over the deleted room's key and so its tables.
    click(child(form, "btn_AddVenue"));
    type(child<TextBox>(form, "tbx_VenueText"), QStringLiteral("Neu"));
    click(child(form, "btn_SaveVenue"));
    EXPECT_EQ(value(QStringLiteral("SELECT VenueID FROM tbl_Venues")), QStringLiteral("2"));
}

TEST_F(VenueEditor, CancelWithAllRoomsShownRereadsWhetherAnActiveRoomExists)
{
    GlobalState& g = globals();
    // Room 0 stands for all rooms, as the test name says; the arbitrary text shows whether Cancel
    // reads it again.
    g.CurrentVenueID = 0;
    g.CurrentVenueText = QStringLiteral("alt");
    openEditor();
    click(child(form, "btn_Cancel"));
    settle();
    // With no active room, the text becomes the fixed text for all rooms and the availability
    // view's SetVenue is called once.
    EXPECT_EQ(g.CurrentVenueText, GetText(2));
    EXPECT_EQ(availability->setVenue, 1);
    // the view's SetVenue reads the room picker's values: they name all rooms as well
    EXPECT_EQ(VenueSelect::VenueID(), 0);
    EXPECT_EQ(VenueSelect::VenueText(), GetText(2));
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorVenues")));

    // The second round makes an existing active room current before opening.
    addVenueRow(1, "Saal", 10);
    g.CurrentVenueID = 1;
    g.CurrentVenueText = QStringLiteral("Saal");
    openEditor();
    click(child(form, "btn_Cancel"));
    // Cancel keeps a current room that exists and is active exactly as it is.
    EXPECT_EQ(g.CurrentVenueID, 1);
    EXPECT_EQ(g.CurrentVenueText, QStringLiteral("Saal"));
    EXPECT_EQ(availability->setVenue, 1);
}

TEST_F(VenueEditor, DuringTheFirstRunChainClosingMakesTheFirstActiveRoomCurrentAndOpensTheOpeningHours)
{
    // The first room by sort is inactive, so the first active one is Saal with key 2.
    addVenueRow(1, "Terrasse", 10, false);
    addVenueRow(2, "Saal", 20);
    GlobalState& g = globals();
    g.HideWizard = false;
    // With this main view active, the reservations view is the one that receives SetVenue.
    g.ActiveMainView = 2;
    openEditor();
    // Escape ends the chain: it makes Saal current in the globals and the room picker, and opens
    // the opening-hours editor.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(g.CurrentVenueID, 2);
    EXPECT_EQ(g.CurrentVenueText, QStringLiteral("Saal"));
    EXPECT_EQ(VenueSelect::VenueID(), 2);
    EXPECT_EQ(VenueSelect::VenueText(), QStringLiteral("Saal"));
    EXPECT_EQ(reservations->setVenue, 1);
    QWidget* hours = LoadedForm(QStringLiteral("frm_EditorOpenHours"));
    ASSERT_TRUE(hours);
    EXPECT_TRUE(hours->isVisible());
    g.HideWizard = true;
}

TEST_F(VenueEditor, TheMoveButtonsMoveTheCursorAndTheFieldsFollow)
{
    addVenueRow(1, "A", 10);
    addVenueRow(2, "B", 20);
    addVenueRow(3, "C", 30);
    openEditor();
    auto* text = child<TextBox>(form, "tbx_VenueText");
    // Single clicks on MoveDown and MoveUp step one row, and double clicks on MoveBottom and
    // MoveTop jump to the ends; each time the fields follow the cursor.
    QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
    click(child(form, "btn_MoveDown"));
    EXPECT_EQ(text->Text(), QStringLiteral("B"));
    QTest::mouseDClick(child(form, "btn_MoveBottom"), Qt::LeftButton);
    EXPECT_EQ(text->Text(), QStringLiteral("C"));
    click(child(form, "btn_MoveUp"));
    EXPECT_EQ(text->Text(), QStringLiteral("B"));
    QTest::mouseDClick(child(form, "btn_MoveTop"), Qt::LeftButton);
    EXPECT_EQ(text->Text(), QStringLiteral("A"));
    EXPECT_EQ(venueOrder(), (QStringList{"A|10", "B|20", "C|30"})) << "moving the cursor never reorders";
}

TEST_F(VenueEditor, AFailedSaveShowsTheErrorAndKeepsTheEntry)
{
    // The trigger refuses every insert into tbl_Venues.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Venues BEGIN SELECT RAISE(ABORT, 'refused'); "
                           "END"));
    openEditor();
    click(child(form, "btn_AddVenue"));
    type(child<TextBox>(form, "tbx_VenueText"), QStringLiteral("Saal"));
    messages.expect(FakeMessages::Error);
    click(child(form, "btn_SaveVenue"));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The error shows the trigger's text, while the entry keeps the name and Save.
    EXPECT_EQ(messages.shown()[0].title, GetText(88));
    EXPECT_TRUE(messages.shown()[0].message.contains(QStringLiteral("refused")));
    EXPECT_EQ(child<TextBox>(form, "tbx_VenueText")->Text(), QStringLiteral("Saal"));
    EXPECT_EQ(buttons("Venue"), QStringLiteral("-S-"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_Venues")), QStringLiteral("0"));
}

TEST_F(VenueEditor, SaveWritesNothingOverARoomOrTableDeletedOrChangedMeanwhileAndKeepsTheEntry)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    // Each case gives the half to edit, the other workstation's SQL, the expected text number and
    // the name that the message must contain.
    const struct
    {
        const char* what; // "Venue" or "Object"
        const char* otherWorkstation;
        int text;
        const char* name;
    } cases[] = {
        {"Venue", "DELETE FROM tbl_Venues WHERE VenueID=1", 978, "Saal"},
        {"Venue", "UPDATE tbl_Venues SET Active=0 WHERE VenueID=1", 979, "Saal"},
        {"Object", "DELETE FROM tbl_VenueObjects WHERE VenueObjectID=11", 978, "Tisch 1"},
        {"Object", "UPDATE tbl_VenueObjects SET Persons=8 WHERE VenueObjectID=11", 979, "Tisch 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        // Both tables are emptied and refilled each round, so every case starts from room 1 with
        // table 11.
        execute(QStringLiteral("DELETE FROM tbl_Venues"));
        execute(QStringLiteral("DELETE FROM tbl_VenueObjects"));
        addVenueRow(1, "Saal", 10);
        addObjectRow(11, 1, "Tisch 1", 10);
        openEditor();
        QTest::mouseClick(venues, Qt::LeftButton, {}, rowPoint(0));
        // Selecting the room also loads its first table, so both halves are in their edit state.
        ASSERT_EQ(form->venueObjectID(), 11);
        const bool venue = QLatin1String(c.what) == QLatin1String("Venue");
        TextBox* field = child<TextBox>(form, venue ? "tbx_VenueText" : "tbx_ObjectText");
        type(field, QStringLiteral("Neu"));
        // The change comes after the editor has loaded the rows.
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        // Snapshot of both tables together, which the refused save must leave untouched.
        const QStringList stored =
            rows(QStringLiteral("SELECT * FROM tbl_Venues")) + rows(QStringLiteral("SELECT * FROM tbl_VenueObjects"));
        messages.expect(FakeMessages::Error);
        click(child(form, venue ? "btn_SaveVenue" : "btn_SaveObject"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        // The message names the record as it was loaded.
        EXPECT_EQ(messages.shown()[0].message, GetText(c.text, QString::fromUtf8(c.name)));
        messages.clear();
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tbl_Venues")) +
                      rows(QStringLiteral("SELECT * FROM tbl_VenueObjects")),
                  stored);
        EXPECT_EQ(field->Text(), QStringLiteral("Neu"));
        // The edited half stays in its edit state with Save and Delete.
        EXPECT_EQ(buttons(c.what), QStringLiteral("-SD"));
        // The form is closed and settled each round, so the next openEditor builds a fresh one
        // that loads the reset rows.
        form->close();
        settle();
    }
}
