// The closed days of the opening-hours editor: the entry states, saving (also by Enter), the date check,
// the date picker, deleting by the Delete key, and what the closed-day test sees afterwards.
#include "OtherWorkstation.h"
#include "VenuesFixture.h"

#include "data/Availability.h"
#include "main/DateSelector.h"

using namespace tbn;
using namespace tbn::test;

namespace {

// Fixture that opens the opening-hours editor before every test and keeps pointers to the
// closed-day entry widgets, so each test starts from the VenuesFixture database with no closed day
// selected.
class ClosedDaysEntry : public VenuesFixture
{
protected:
    // The base SetUp runs first because it supplies the database and the open() and child()
    // helpers used below; if the form cannot be opened, ASSERT_TRUE ends SetUp before the widget
    // lookups and the pointers stay null.
    void SetUp() override
    {
        VenuesFixture::SetUp();
        form = open<EditorOpenHours>("frm_EditorOpenHours");
        ASSERT_TRUE(form);
        name = child<TextBox>(form, "tbx_DayName");
        date = child<TextBox>(form, "tbx_ClosedDate");
        list = child<DbList>(form, "dbl_ClosedDays");
    }
    // Add, save and delete shown as "ASD", hidden as "-".
    QString buttons() const
    {
        // Builds a three-character mask, so one comparison checks the whole button state; for
        // example, only Save visible gives "-S-".
        return QString(shown(child(form, "btn_AddDay")) ? 'A' : '-') +
               QChar(shown(child(form, "btn_SaveDay")) ? 'S' : '-') +
               QChar(shown(child(form, "btn_DeleteDay")) ? 'D' : '-');
    }
    // Drives the entry the way a user would: Add starts a fresh entry, both fields are typed, the
    // yearly label is clicked only when wanted because a click toggles it, and Save stores the
    // entry; callers check the result themselves.
    void addDay(const QString& dayName, const QString& dayDate, bool yearly)
    {
        click(child(form, "btn_AddDay"));
        type(name, dayName);
        type(date, dayDate);
        if (yearly) click(child(form, "lbl_Yearly"));
        click(child(form, "btn_SaveDay"));
    }

    EditorOpenHours* form = nullptr;
    TextBox* name = nullptr;
    TextBox* date = nullptr;
    DbList* list = nullptr;
};

} // namespace

TEST_F(ClosedDaysEntry, TheEntryGoesThroughItsThreeStates)
{
    // On a fresh editor with nothing typed, only Add is offered.
    EXPECT_EQ(buttons(), QStringLiteral("A--"));
    type(name, QStringLiteral("Neujahr"));
    EXPECT_EQ(buttons(), QStringLiteral("-S-"));
    // Emptying a name typed earlier removes Save as well, so no button is left.
    type(name, QString());
    EXPECT_EQ(buttons(), QStringLiteral("---")) << "a cleared name shows neither add nor save";
    type(name, QStringLiteral("Neujahr"));
    type(date, QStringLiteral("1.1.2027"));
    // The save puts the entry back into its add state and empties the fields; the row shows the
    // date padded to two-digit day and month, and Created, MutDate and MutUser filled with the
    // current day and user.
    click(child(form, "btn_SaveDay"));
    EXPECT_EQ(buttons(), QStringLiteral("A--"));
    EXPECT_EQ(name->Text(), QString());
    EXPECT_EQ(
        rows(QStringLiteral("SELECT DayName, ClosedDate, (Yearly<>0), Created, MutDate, MutUser FROM tbl_ClosedDays")),
        QStringList{QStringLiteral("Neujahr|01.01.2027|0|12.12.2026|12.12.2026|Anna")});

    // Clicking the stored row loads it back into the entry, which then offers Delete, and shows
    // the date in its padded form.
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(buttons(), QStringLiteral("A-D"));
    EXPECT_EQ(name->Text(), QStringLiteral("Neujahr"));
    EXPECT_EQ(date->Text(), QStringLiteral("01.01.2027"));
    // The change labels join a fixed text with the user name, and with the change date written out
    // in long form with its weekday.
    EXPECT_EQ(child<QLabel>(form, "lbl_MutUser")->text(), GetText(87) + QStringLiteral(" Anna"));
    EXPECT_EQ(child<QLabel>(form, "lbl_MutDate")->text(), GetText(86) + QStringLiteral(" Samstag, 12. Dezember 2026"));
}

TEST_F(ClosedDaysEntry, EnterInTheDateSavesEvenWithoutANameAndABadDateIsRefused)
{
    // An impossible date, typed with no name at all.
    type(date, QStringLiteral("31.02.2027"));
    messages.expect(FakeMessages::Error);
    // Enter in the date editor starts the save even without a name; the bad date raises one error,
    // focus goes back to the date editor, and nothing is written.
    QTest::keyClick(date->editor(), Qt::Key_Return);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(98));
    EXPECT_EQ(messages.shown()[0].message, GetText(99));
    EXPECT_TRUE(date->editorHasFocus());
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_ClosedDays")), QStringLiteral("0"));

    // A valid date is then stored with an empty name, and the list reloads to one row.
    type(date, QStringLiteral("24.12.2026"));
    QTest::keyClick(date->editor(), Qt::Key_Return);
    EXPECT_EQ(rows(QStringLiteral("SELECT DayName, ClosedDate FROM tbl_ClosedDays")),
              QStringList{QStringLiteral("|24.12.2026")});
    EXPECT_EQ(list->model().RecordCount(), 1);
}

TEST_F(ClosedDaysEntry, TheCalendarFillsTheDateAlsoWhenClosedWithoutAPick)
{
    type(name, QStringLiteral("Ruhetag"));
    // The mode is read inside the handler, while the selector dialog still exists.
    int mode = 0;
    // Answers the modal date selector by pressing Escape, which closes it without picking a day.
    ModalAnswer esc([&mode](QDialog* dialog) {
        mode = qobject_cast<DateSelector*>(dialog)->CalenderMode();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click(child(form, "btn_Calendar"));
    EXPECT_TRUE(esc.answered());
    EXPECT_EQ(mode, 4);
    // Even after Escape, the date field gets the same current day that the first test saw stamped
    // as Created, and because a name was typed, Save is shown.
    EXPECT_EQ(date->Text(), QStringLiteral("12.12.2026"));
    EXPECT_EQ(buttons(), QStringLiteral("-S-"));
}

TEST_F(ClosedDaysEntry, TheDeleteKeyDeletesTheCursorRowAfterTheQuestion)
{
    addDay(QStringLiteral("Neujahr"), QStringLiteral("1.1.2027"), false);
    addDay(QStringLiteral("Silvester"), QStringLiteral("31.12.2026"), false);
    // Clicking a list row loads that day into the entry.
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(1)); // ordered by date: Neujahr second
    // Add resets the entry, but the Delete key below still acts on the list's cursor row.
    click(child(form, "btn_AddDay"));
    EXPECT_EQ(buttons(), QStringLiteral("A--"));

    // The first question is answered with 2, the answer that OpenHoursEditorTest's comments call
    // Cancel, so both rows stay; the second is answered with 6 and deletes the cursor row, and its
    // title and text name that day.
    messages.expect(FakeMessages::Question, 2);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_ClosedDays")), QStringLiteral("2"));
    messages.expect(FakeMessages::Question, 6);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, GetText(94, QStringLiteral("Neujahr")));
    EXPECT_EQ(messages.shown()[1].message, GetText(95, QStringLiteral("Neujahr")));
    EXPECT_EQ(rows(QStringLiteral("SELECT DayName FROM tbl_ClosedDays")), QStringList{QStringLiteral("Silvester")});
    EXPECT_EQ(list->model().RecordCount(), 1);
}

TEST_F(ClosedDaysEntry, AYearlyDayIsClosedInTheNextYearOnceTheEditorHasClosed)
{
    QString reason;
    // The same day and month one year after the stored date, so only a yearly match can make it
    // closed.
    const double nextYear = oledate::fromDate(2027, 12, 24);
    // Checked before the day is added, so the later true can only come from the new row.
    EXPECT_FALSE(IsClosedDay(nextYear, reason));
    addDay(QStringLiteral("Heiligabend"), QStringLiteral("24.12.2026"), true);
    // The editor is closed before the second check, as the test name requires; after that the
    // check also fills reason with the day's name.
    click(child(form, "btn_Cancel"));
    EXPECT_TRUE(IsClosedDay(nextYear, reason));
    EXPECT_EQ(reason, QStringLiteral("Heiligabend"));
}

TEST_F(ClosedDaysEntry, ATimeInTheDateIsRefusedAloneAndDroppedFromADay)
{
    // A time alone is no day: refused, nothing stored.
    for (const char* time : {"18:00", "00:00"}) {
        // Names the failing time in the test output.
        SCOPED_TRACE(time);
        type(date, QString::fromLatin1(time));
        messages.expect(FakeMessages::Error);
        QTest::keyClick(date->editor(), Qt::Key_Return);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(98));
        // Emptied each round so that the size check of 1 holds for the next time as well.
        messages.clear();
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM tbl_ClosedDays")), QStringLiteral("0"));
    }
    // A day with a time (the field takes 12 characters) is stored as the day, and that day is closed.
    type(name, QStringLiteral("Heiligabend"));
    // Day and month plus time fill the 12 characters; the row gets the current year and loses the
    // time.
    type(date, QStringLiteral("24.12. 18:00"));
    click(child(form, "btn_SaveDay"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ClosedDate FROM tbl_ClosedDays")), QStringList{QStringLiteral("24.12.2026")});
    click(child(form, "btn_Cancel"));
    QString reason;
    EXPECT_TRUE(IsClosedDay(oledate::fromDate(2026, 12, 24), reason));
    EXPECT_EQ(reason, QStringLiteral("Heiligabend"));
}

TEST_F(ClosedDaysEntry, SaveWritesNothingOverADayDeletedOrChangedMeanwhileAndKeepsTheEntry)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    // Each case is the SQL that another workstation runs between loading the row and saving it,
    // paired with the text number that the refused save must show.
    const struct
    {
        const char* otherWorkstation;
        int text;
    } cases[] = {
        {"DELETE FROM tbl_ClosedDays", 978},
        {"UPDATE tbl_ClosedDays SET Yearly=-1", 979},
        {"UPDATE tbl_ClosedDays SET ClosedDate='2027-01-02 00:00:00'", 979},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        // Each round empties the table and calls ShowClosedDayID(0) before adding, so every case
        // loads one fresh row at list row 0.
        execute(QStringLiteral("DELETE FROM tbl_ClosedDays"));
        form->ShowClosedDayID(0);
        addDay(QStringLiteral("Neujahr"), QStringLiteral("1.1.2027"), false);
        QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(0));
        ASSERT_EQ(name->Text(), QStringLiteral("Neujahr"));
        type(name, QStringLiteral("Neujahrstag"));
        // Writes through its own connection to the same database file, so the row the editor
        // loaded no longer matches what is stored.
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        // Snapshot taken after the other workstation's change; the refused save must leave exactly
        // this behind.
        const QStringList stored = rows(QStringLiteral("SELECT * FROM tbl_ClosedDays"));
        messages.expect(FakeMessages::Error);
        click(child(form, "btn_SaveDay"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        // The message names the day as it was loaded, not the new name typed into the field.
        EXPECT_EQ(messages.shown()[0].message, GetText(c.text, QStringLiteral("Neujahr")));
        messages.clear();
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tbl_ClosedDays")), stored);
        // The entry keeps the typed name and stays in its edit state with Save and Delete.
        EXPECT_EQ(name->Text(), QStringLiteral("Neujahrstag"));
        EXPECT_EQ(buttons(), QStringLiteral("-SD"));
    }
}
