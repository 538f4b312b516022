// The opening-hours editor: loading the week, the carry of a closing past midnight, the day switch with its
// question, OK (also over a week changed at another workstation), Cancel, Esc and what every close does.
#include "LookChecks.h"
#include "OtherWorkstation.h"
#include "VenuesFixture.h"

#include "data/Availability.h"


using namespace tbn;
using namespace tbn::test;

namespace {

// Fixture for the week of opening hours; unlike ClosedDaysEntry it opens the editor only when
// asked, so a test can change tbl_OpenHours first and the editor loads that state.
class OpenHoursEditor : public VenuesFixture
{
protected:
    // Fields are found by the name tbx_Time1 to tbx_Time4 plus a day index from 1 to 7, Monday
    // first as the lbl_Day labels show; fields 1 and 2 bound one span and fields 3 and 4 the
    // other.
    TextBox* time(int field, int day) const
    {
        return child<TextBox>(form, QStringLiteral("tbx_Time%1").arg(field).toLatin1().constData(), day);
    }
    // Reads as 1 for an open day and 0 for a closed one; a stored DayClosed of -1 loads as 0.
    ImageCheck* dayOpen(int day) const { return child<ImageCheck>(form, "btn_Closed", day); }
    // Joins the four shown texts with '|' in the same order that stored() uses, so "||8:00|23:00"
    // means the first span is empty.
    QString row(int day) const
    {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(time(1, day)->Text(), time(2, day)->Text(), time(3, day)->Text(), time(4, day)->Text());
    }
    // Reads the database directly rather than the form; value(0) gives an empty string when the
    // row is missing.
    static QString stored(int day)
    {
        return rows(QStringLiteral(
                        "SELECT Time1, Time2, Time3, Time4, (DayClosed<>0) AS Closed FROM tbl_OpenHours WHERE "
                        "OpenHourID=%1")
                        .arg(day))
            .value(0);
    }
    // Called only after a test has changed the tables, so the editor's load sees those changes.
    void openEditor()
    {
        form = open<EditorOpenHours>("frm_EditorOpenHours");
        ASSERT_TRUE(form);
    }

    EditorOpenHours* form = nullptr;
};

} // namespace

TEST_F(OpenHoursEditor, LoadsTheStoredTextsAsTheyStandAndDefaultsForAMissingRow)
{
    // Monday is stored closed, with an unpadded time, to show that loading keeps the text exactly
    // as stored.
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time3='8:00', DayClosed=-1 WHERE OpenHourID=1"));
    // Wednesday's row is removed so the editor has to fill in defaults.
    execute(QStringLiteral("DELETE FROM tbl_OpenHours WHERE OpenHourID=3"));
    openEditor();
    const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(child<QLabel>(form, "lbl_Day", day)->text(), QLatin1String(names[day - 1]));
    // The closed Monday still shows its stored texts, and its check reads 0.
    EXPECT_EQ(row(1), QStringLiteral("||8:00|23:00"));
    EXPECT_EQ(dayOpen(1)->Value(), 0);
    // The defaults for the missing row: a first span that starts at midnight with no end, a
    // closing time in field 4, and the day open.
    EXPECT_EQ(row(3), QStringLiteral("00:00|||20:00"));
    EXPECT_EQ(dayOpen(3)->Value(), 1);
    EXPECT_EQ(time(1, 1)->MaxLength(), 8);
    EXPECT_TRUE(time(1, 1)->AutoSelOnFocus());

    // OK adds the missing row with the checked texts.
    click(child(form, "btn_OK"));
    // OK inserts the missing row with the texts as checked (midnight in both fields 1 and 2,
    // fields 3 and 4 empty), and stores the closed Monday with every text emptied.
    EXPECT_EQ(stored(3), QStringLiteral("00:00|00:00|||0"));
    EXPECT_EQ(stored(1), QStringLiteral("||||1"));
}

TEST_F(OpenHoursEditor, AClosingPastMidnightTypedAndLeftMovesIntoTheNextRowAndOkStoresTheWeek)
{
    // A cache entry placed beforehand, so the later emptiness shows that OK cleared it.
    globals().ClosedDayCache.insert(QStringLiteral("x"), true);
    // Saturday gets its second span before loading, so the carried hours land in the free first
    // span.
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time3='10:00', Time4='23:00' WHERE OpenHourID=6"));
    openEditor();
    // Friday's second span runs from 18:00 to 2:00; leaving the closing field moves the part after
    // midnight into Saturday's first span as 00:00 to 02:00 and sets Friday's closing to 00:00,
    // with 2:00 padded to 02:00.
    type(time(3, 5), QStringLiteral("18:00"));
    leave(time(3, 5));
    type(time(4, 5), QStringLiteral("2:00"));
    leave(time(4, 5));
    EXPECT_EQ(row(5), QStringLiteral("||18:00|00:00"));
    EXPECT_EQ(row(6), QStringLiteral("00:00|02:00|10:00|23:00"));
    // The carry changes only the form; the database still holds the loaded week.
    EXPECT_EQ(stored(5), QStringLiteral("||08:00|23:00|0")) << "nothing is written before OK";

    click(child(form, "btn_OK"));
    EXPECT_EQ(stored(5), QStringLiteral("||18:00|00:00|0"));
    EXPECT_EQ(stored(6), QStringLiteral("00:00|02:00|10:00|23:00|0"));
    // A stored week sets the reset flag on both views and empties the closed-day cache.
    EXPECT_TRUE(availability->BRESETOPENHOURS);
    EXPECT_TRUE(reservations->BRESETOPENHOURS);
    EXPECT_TRUE(globals().ClosedDayCache.isEmpty());
    // Lets the closing finish before the form is looked up by name.
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorOpenHours")));
}

TEST_F(OpenHoursEditor, ClosingADayAfterASpanFromMidnightAsksBeforeDroppingIt)
{
    // Sunday gets a span from midnight, the span that closing Monday asks about below.
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time1='00:00', Time2='02:00' WHERE OpenHourID=7"));
    openEditor();
    messages.expect(FakeMessages::Question, 2);
    // Closing Monday raises the question, answered with 2.
    click(dayOpen(1));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(92));
    EXPECT_EQ(row(7), QStringLiteral("00:00|02:00|08:00|23:00")) << "Cancel keeps Sunday's span";
    EXPECT_EQ(row(1), QStringLiteral("|||")) << "the closed day is emptied either way";

    // Opening Monday again asks nothing and leaves its fields empty; closing it once more,
    // answered with 6, empties Sunday's first span while keeping its second.
    click(dayOpen(1)); // open again: no question, empty fields
    EXPECT_EQ(row(1), QStringLiteral("|||"));
    messages.expect(FakeMessages::Question, 6);
    click(dayOpen(1));
    EXPECT_EQ(row(7), QStringLiteral("||08:00|23:00"));
    EXPECT_EQ(dayOpen(1)->Value(), 0);
}

TEST_F(OpenHoursEditor, CancelAndEscWriteNothingButEveryCloseEmptiesTheCaches)
{
    // Snapshot of the whole table, to be compared after both kinds of close.
    const QStringList before = rows(QStringLiteral("SELECT * FROM tbl_OpenHours"));
    for (const char* how : {"cancel", "esc"}) {
        SCOPED_TRACE(how);
        // Both caches are filled again each round because the previous close emptied them.
        globals().ClosedDayCache.insert(QStringLiteral("x"), true);
        globals().ClosedReasonCache.insert(QStringLiteral("x"), QStringLiteral("y"));
        openEditor();
        type(time(3, 2), QStringLiteral("11:00"));
        // A changed time and a changed open state, so the close has edits that it leaves
        // unwritten.
        click(dayOpen(4));
        // One round closes with the Cancel button, the other with Escape inside a time field.
        if (QLatin1String(how) == QLatin1String("cancel"))
            click(child(form, "btn_Cancel"));
        else
            QTest::keyClick(time(3, 2)->editor(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorOpenHours")));
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tbl_OpenHours")), before);
        EXPECT_TRUE(globals().ClosedDayCache.isEmpty());
        EXPECT_TRUE(globals().ClosedReasonCache.isEmpty());
    }
}

TEST_F(OpenHoursEditor, OkWithAnUnsavedClosedDaySavesOnlyTheDayOrDropsIt)
{
    openEditor();
    // An hour change is pending while a closed day is typed but not saved.
    type(time(3, 1), QStringLiteral("09:00"));
    type(child<TextBox>(form, "tbx_DayName"), QStringLiteral("Betriebsferien"));
    type(child<TextBox>(form, "tbx_ClosedDate"), QStringLiteral("2.1.2027"));
    // OK notices the unsaved closed day and asks; the answer 6 stores only the day and keeps the
    // window open with the hours unwritten, so a second OK is needed to store them.
    messages.expect(FakeMessages::Question, 6);
    click(child(form, "btn_OK"));
    EXPECT_EQ(messages.shown().at(0).title, GetText(96));
    EXPECT_EQ(value(QStringLiteral("SELECT DayName FROM tbl_ClosedDays")), QStringLiteral("Betriebsferien"));
    EXPECT_EQ(stored(1), QStringLiteral("||08:00|23:00|0")) << "the hours wait for the next OK";
    ASSERT_EQ(LoadedForm(QStringLiteral("frm_EditorOpenHours")), form);

    click(child(form, "btn_OK"));
    EXPECT_EQ(stored(1), QStringLiteral("||09:00|23:00|0"));

    // Answering Cancel drops the typed day and stores the hours.
    openEditor();
    type(child<TextBox>(form, "tbx_DayName"), QStringLiteral("Inventur"));
    type(child<TextBox>(form, "tbx_ClosedDate"), QStringLiteral("3.1.2027"));
    type(time(4, 2), QStringLiteral("22:00"));
    // Answered with 2, OK drops the typed day and goes on to store the hours.
    messages.expect(FakeMessages::Question, 2);
    click(child(form, "btn_OK"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DayName FROM tbl_ClosedDays")),
              QStringList{QStringLiteral("Betriebsferien")});
    EXPECT_EQ(stored(2), QStringLiteral("||08:00|22:00|0"));
}

TEST_F(OpenHoursEditor, AFailedSaveShowsTheErrorAndKeepsTheWindowAndTheStoredWeek)
{
    // An SQLite trigger aborts any update of Sunday's row, so the save of the week fails after
    // Monday's row has been written.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_OpenHours WHEN NEW.OpenHourID=7 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openEditor();
    type(time(3, 1), QStringLiteral("09:00"));
    messages.expect(FakeMessages::Error);
    click(child(form, "btn_OK"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(88));
    EXPECT_TRUE(messages.shown()[0].message.contains(QStringLiteral("refused")));
    // Monday back at its old values shows that the week's rows are written together and rolled
    // back together.
    EXPECT_EQ(stored(1), QStringLiteral("||08:00|23:00|0")) << "Monday's row is rolled back";
    ASSERT_EQ(LoadedForm(QStringLiteral("frm_EditorOpenHours")), form);
    // The typed value stays in the form, so the user can try again.
    EXPECT_EQ(time(3, 1)->Text(), QStringLiteral("09:00"));
}

TEST_F(OpenHoursEditor, OkWritesNothingOverHoursChangedAtAnotherWorkstationAndKeepsTheWeek)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    // Friday's row is missing when the editor opens in the last case, and another workstation adds it.
    const struct
    {
        // SQL run before the editor opens; an empty string means nothing is run.
        const char* before;
        const char* otherWorkstation;
    } cases[] = {
        {"", "UPDATE tbl_OpenHours SET Time3='09:00' WHERE OpenHourID=1"},
        {"", "UPDATE tbl_OpenHours SET Time4='22:00' WHERE OpenHourID=2"},
        {"", "UPDATE tbl_OpenHours SET Time1='00:00', Time2='01:00' WHERE OpenHourID=6"},
        {"", "UPDATE tbl_OpenHours SET DayClosed=-1 WHERE OpenHourID=7"},
        {"", "DELETE FROM tbl_OpenHours WHERE OpenHourID=5"},
        {"DELETE FROM tbl_OpenHours WHERE OpenHourID=5",
         "INSERT INTO tbl_OpenHours (OpenHourID, Time1, Time2, Time3, Time4, DayClosed) "
         "VALUES (5, '', '', '08:00', '23:00', 0)"},
    };
    // The whole week in key order, compared before and after each refused OK.
    const QString week = QStringLiteral("SELECT * FROM tbl_OpenHours ORDER BY OpenHourID");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        // The first character tells an empty entry from SQL to run.
        if (*c.before) execute(QString::fromUtf8(c.before));
        openEditor();
        type(time(3, 2), QStringLiteral("10:00"));
        // The other workstation writes after the editor has loaded, so the loaded week differs
        // from the stored one.
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        const QStringList stillStored = rows(week);
        messages.expect(FakeMessages::Error);
        click(child(form, "btn_OK"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        // The message names the opening hours as a whole rather than a single day.
        EXPECT_EQ(messages.shown()[0].message, GetText(979, QStringLiteral("Öffnungszeiten")));
        EXPECT_EQ(rows(week), stillStored);
        // A refused save sets no reset flag.
        EXPECT_FALSE(availability->BRESETOPENHOURS);
        ASSERT_EQ(LoadedForm(QStringLiteral("frm_EditorOpenHours")), form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(time(3, 2)->Text(), QStringLiteral("10:00"));
        // The picture is taken only for the first case, and only when a message was recorded.
        if (&c == &cases[0] && !messages.shown().empty())
            saveShotWithMessage(form, messages.shown().back().title, messages.shown().back().message,
                                QStringLiteral("openhours-changed-meanwhile.png"));
        messages.clear();
        // Each round closes the editor so the next opening loads the week as the other workstation
        // left it.
        click(child(form, "btn_Cancel"));
        settle();
    }
    // Monday keeps the other workstation's 09:00; opened again, the editor saves Tuesday.
    EXPECT_EQ(stored(1), QStringLiteral("||09:00|23:00|0"));
    // The fresh load includes the other workstations' changes, so this OK writes Tuesday's 10:00
    // and keeps Monday's 09:00 and Tuesday's 22:00.
    openEditor();
    type(time(3, 2), QStringLiteral("10:00"));
    click(child(form, "btn_OK"));
    EXPECT_EQ(stored(2), QStringLiteral("||10:00|22:00|0"));
    EXPECT_EQ(stored(1), QStringLiteral("||09:00|23:00|0"));
}

TEST_F(OpenHoursEditor, ChangesElsewhereBesideTheWeekLeaveTheSave)
{
    openEditor();
    type(time(3, 2), QStringLiteral("10:00"));
    // One extra connection makes both writes.
    OtherWorkstation other(folder.databasePath());
    // A closed day (saved by its own button, not by OK), and a row written again as it stood.
    other.execute(QStringLiteral("INSERT INTO tbl_ClosedDays (ClosedDayID, DayName, ClosedDate, Yearly) "
                                 "VALUES (1, 'Neujahr', '2027-01-01 00:00:00', -1)"));
    // Monday's Time3 is written again with the value it already has; together with the closed-day
    // insert, this shows that such writes do not refuse the save.
    other.execute(QStringLiteral("UPDATE tbl_OpenHours SET Time3='08:00' WHERE OpenHourID=1"));
    click(child(form, "btn_OK"));
    EXPECT_EQ(stored(2), QStringLiteral("||10:00|23:00|0"));
    EXPECT_TRUE(availability->BRESETOPENHOURS);
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorOpenHours")));
    EXPECT_EQ(rows(QStringLiteral("SELECT DayName FROM tbl_ClosedDays")), QStringList{QStringLiteral("Neujahr")});
}

TEST_F(OpenHoursEditor, DuringTheFirstRunChainClosingOpensTheSettingsEditor)
{
    // A plain top-level widget registered under the settings editor's form name, so opening that
    // form returns it and its visibility shows that the chain went on.
    auto* settings = new QWidget(nullptr, Qt::Window);
    settings->setObjectName(QStringLiteral("frm_EditorSettings"));
    SetFormFactory(QStringLiteral("frm_EditorSettings"), [settings] { return settings; });
    // HideWizard set to false turns on the first-run chain; it is set back to true at the end
    // because the globals outlive the test.
    globals().HideWizard = false;
    openEditor();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(settings->isVisible());
    globals().HideWizard = true;
}

TEST_F(OpenHoursEditor, OpensOnlyForAnAdministratorWhileUserManagementIsOn)
{
    // With user management on, user type 2 is refused and type 1 is let in, as the test name
    // states for the administrator.
    GlobalState& g = globals();
    g.UseUserManagement = true;
    g.CurrentUserType = 2;
    VenueEditorsFrame::ShowEditor(QStringLiteral("frm_EditorOpenHours"));
    QWidget* refused = LoadedForm(QStringLiteral("frm_EditorOpenHours"));
    // A refused open may either create no form or leave it hidden; both count as refused.
    EXPECT_TRUE(!refused || !refused->isVisible());
    g.CurrentUserType = 1;
    VenueEditorsFrame::ShowEditor(QStringLiteral("frm_EditorOpenHours"));
    ASSERT_TRUE(LoadedForm(QStringLiteral("frm_EditorOpenHours")));
    EXPECT_TRUE(LoadedForm(QStringLiteral("frm_EditorOpenHours"))->isVisible());
}
