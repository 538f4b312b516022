#include "ReservationsListFixture.h"

#include "main/DateSelector.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"
#include "platform/DocumentFiles.h"
#include "platform/DocxFiller.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace tbn::test {
namespace {

using ReservationsListTest = ReservationsListFixture;

TEST_F(ReservationsListTest, AWindowListsWhatOverlapsItButNotWhatOnlyTouchesItsEdges)
{
    const int touchesStart = add(17, 18);
    const int overlapsStart = add(17, 18.25);
    const int touchesEnd = add(22, 23);
    const int coversWindow = add(16, 23);
    const int inside = add(19, 20);
    const int noEndInside = add(21.75, -1);
    const int noEndBefore = add(17, -1);
    const int inactive = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), 0);
    const int otherDay = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), -1, Tuesday + 1);
    open();
    window(18, 22);
    EXPECT_EQ(listed(), QList<int>({coversWindow, overlapsStart, inside, noEndInside}));
    EXPECT_EQ(text("lbl_ReservationDate"), "Dienstag, 15. Dezember 2026 (18:00 - 22:00 Uhr)");
    for (int id : {touchesStart, touchesEnd, noEndBefore, inactive, otherDay})
        EXPECT_FALSE(listed().contains(id)) << id;
}

TEST_F(ReservationsListTest, AWindowToMidnightTakesTheLateHoursButNotTheNextDay)
{
    const int late = add(23, 25);          // over midnight
    const int lastMinute = add(23.75, 24); // ends at midnight
    const int nextDay = add(24, 25);       // begins at midnight
    open();
    window(20, 24);
    EXPECT_TRUE(view->BDATETOIS24);
    EXPECT_EQ(listed(), QList<int>({late, lastMinute}));
    EXPECT_FALSE(listed().contains(nextDay));
    EXPECT_EQ(text("lbl_ReservationDate"), "Dienstag, 15. Dezember 2026 (20:00 - 00:00 Uhr)");
}

TEST_F(ReservationsListTest, OneRoomOrAllRoomsFromTheRoomPicker)
{
    const int hall = add(19, 20, QStringLiteral("Anna Berger"), 1);
    const int terrace = add(19.5, 21, QStringLiteral("Bernd Huber"), 2);
    open();
    window(18, 22);
    EXPECT_EQ(listed(), QList<int>({hall, terrace}));
    EXPECT_EQ(text("lbl_Venue"), "Alle Räume");

    // The picker's buttons: all rooms, Saal, Terrasse.
    ModalAnswer pickTerrace([](QDialog* d) {
        auto* picker = qobject_cast<VenueSelect*>(d);
        ASSERT_TRUE(picker);
        QTest::mouseClick(picker->btn_Select(3), Qt::LeftButton, {}, QPoint(5, 5));
    });
    click("btn_Rooms");
    EXPECT_TRUE(pickTerrace.answered());
    EXPECT_EQ(globals().CurrentVenueID, 2);
    EXPECT_EQ(text("lbl_Venue"), "Terrasse");
    EXPECT_EQ(listed(), QList<int>({terrace}));

    // The picker unloads once control is back in the event loop; the next opening makes a new one.
    ASSERT_TRUE(QTest::qWaitFor([] { return !LoadedForm(QStringLiteral("frm_VenueSelect")); }));
    ModalAnswer pickAll([](QDialog* d) {
        QTest::mouseClick(qobject_cast<VenueSelect*>(d)->btn_Select(1), Qt::LeftButton, {}, QPoint(5, 5));
    });
    click("btn_Rooms");
    EXPECT_TRUE(pickAll.answered());
    EXPECT_EQ(globals().CurrentVenueID, 0);
    EXPECT_EQ(listed(), QList<int>({hall, terrace}));

    // Without an active room the picker does not open.
    ExecuteSQL(QStringLiteral("UPDATE tbl_Venues SET Active=0"));
    messages.expect(FakeMessages::Error);
    click("btn_Rooms");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(2));
    EXPECT_EQ(messages.shown()[0].message, GetText(160));
}

TEST_F(ReservationsListTest, TheTimeWindowPickerSetsTheWindowHeaderAndTimeButton)
{
    const int noon = add(12, 13);
    const int evening = add(19, 20);
    open();
    window(18, 22);
    EXPECT_EQ(listed(), QList<int>({evening}));

    ModalAnswer wholeDay([](QDialog* d) {
        auto* picker = qobject_cast<TimeSelect*>(d);
        ASSERT_TRUE(picker);
        QTest::mouseClick(picker->btn_Select(2), Qt::LeftButton, {}, QPoint(5, 5));
    });
    click("btn_SelectTime");
    EXPECT_TRUE(wholeDay.answered());
    EXPECT_EQ(TimeSelect::CalenderMode(), 1);
    EXPECT_EQ(listed(), QList<int>({noon, evening}));
    EXPECT_TRUE(view->BDATETOIS24);
    EXPECT_EQ(text("lbl_ReservationDate"), "Dienstag, 15. Dezember 2026 (00:00 - 00:00 Uhr)");
    const auto* timeButton = view->findChild<ImageButton*>(QStringLiteral("btn_SelectTime"));
    EXPECT_EQ(timeButton->Picture().toImage(), pics().pic_Time(0)->Picture().toImage());
}

TEST_F(ReservationsListTest, TwoWordsListRowsWithBothInOneFieldFirstElseRowsWithEither)
{
    const int both = add(12, 13, QStringLiteral("Anna Müller (Fenster AG)"));
    const int client = add(19, 20, QStringLiteral("Bernd Müller"));
    const int prefs = add(20, 21, QStringLiteral("Carla Roth"), 2, 0, QStringLiteral("Fensterplatz"), -1, Tuesday + 30);
    const int quoted = add(19, 20, QStringLiteral("Sean O'Brien"));
    open();
    window(18, 22);

    view->SetFilter(Variant(QStringLiteral("müller fenster")));
    EXPECT_EQ(listed(), QList<int>({both}));
    EXPECT_TRUE(child("pic_Search")->isVisible());

    view->SetFilter(Variant(QStringLiteral("Bernd Fenster")));
    EXPECT_EQ(listed(), QList<int>({both, client, prefs}));

    // A quote in a word is a letter of the word.
    view->SetFilter(Variant(QStringLiteral("O'Brien")));
    EXPECT_EQ(listed(), QList<int>({quoted}));

    click("btn_RemoveFilter");
    EXPECT_FALSE(child("pic_Search")->isVisible());
    EXPECT_EQ(listed(), QList<int>({client, quoted}));

    // No hits: the message with the search text, then the window again.
    messages.expect(FakeMessages::Info);
    view->SetFilter(Variant(QStringLiteral("Zander")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(70));
    EXPECT_EQ(messages.shown()[0].message, GetText(161, QStringLiteral("Zander")));
    EXPECT_FALSE(child("pic_Search")->isVisible());
    EXPECT_EQ(listed(), QList<int>({client, quoted}));
}

TEST_F(ReservationsListTest, EditDeletePrintAndMailWithoutARowOnlySayASelectionIsNeeded)
{
    const int id = add(19, 20);
    open();
    window(18, 22);
    ASSERT_EQ(listed(), QList<int>({id}));
    for (const char* button : {"btn_Edit", "btn_Delete", "btn_Print", "btn_SendMail"}) {
        SCOPED_TRACE(button);
        messages.clear();
        messages.expect(FakeMessages::Info);
        click(button);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(66));
        EXPECT_EQ(messages.shown()[0].message, GetText(158));
    }
    EXPECT_FALSE(editor);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(mailed.isEmpty());
    EXPECT_EQ(count(QStringLiteral("Active<>0")), 1);
}

TEST_F(ReservationsListTest, DeletingARepeatAsksForTheDateOrTheSeries)
{
    const int parent = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), -1, Tuesday - 7);
    const int repeat = add(19, 20, QStringLiteral("Anna Berger"), 1, parent);
    const int later = add(19, 20, QStringLiteral("Anna Berger"), 1, parent, QString(), -1, Tuesday + 7);
    const int single = add(19.5, 21, QStringLiteral("Bernd Huber"));
    open();
    window(18, 22);

    // Cancel changes nothing.
    choose(repeat);
    {
        ModalAnswer cancel = answerSeries("btn_Cancel");
        click("btn_Delete");
        EXPECT_TRUE(cancel.answered());
        EXPECT_EQ(cancel.title(), GetText(155).toUpper());
    }
    EXPECT_EQ(count(QStringLiteral("Active<>0")), 4);

    // This date: the row stays, inactive, and leaves the list.
    {
        ModalAnswer element = answerSeries("btn_SelectElement");
        click("btn_Delete");
        EXPECT_TRUE(element.answered());
    }
    EXPECT_EQ(count(QStringLiteral("ReservationID=%1 AND Active=0").arg(repeat)), 1);
    EXPECT_EQ(listed(), QList<int>({single}));

    // The whole series: the parent and every repeat go, the single reservation stays.
    ExecuteSQL(QStringLiteral("UPDATE tbl_Reservations SET Active=-1"));
    view->list().Requery();
    choose(repeat);
    {
        ModalAnswer serie = answerSeries("btn_SelectSerie");
        click("btn_Delete");
        EXPECT_TRUE(serie.answered());
    }
    EXPECT_EQ(count(QStringLiteral("ReservationID IN (%1, %2, %3)").arg(parent).arg(repeat).arg(later)), 0);
    EXPECT_EQ(count(QStringLiteral("1=1")), 1);
    EXPECT_EQ(listed(), QList<int>({single}));
}

TEST_F(ReservationsListTest, DeletingAParentOrASingleReservationAsksWithTheCustomer)
{
    const int parent = add(19, 20, QStringLiteral("Anna Berger"));
    add(19, 20, QStringLiteral("Anna Berger"), 1, parent, QString(), -1, Tuesday + 7);
    const int single = add(19.5, 21, QStringLiteral("Bernd Huber"), 2);
    open();
    window(18, 22);

    choose(single);
    messages.expect(FakeMessages::Question, 2); // cancel
    click("btn_Delete");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(154));
    EXPECT_EQ(messages.shown()[0].message, GetText(156, QStringLiteral("Bernd Huber")));
    EXPECT_EQ(count(QStringLiteral("1=1")), 3);

    // The Delete key in the list does what the button does; the parent takes its repeats with it.
    choose(parent);
    messages.expect(FakeMessages::Question, 6);
    QTest::keyClick(child("dbl_Reservations"), Qt::Key_Delete);
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(count(QStringLiteral("1=1")), 1);
    EXPECT_EQ(listed(), QList<int>({single}));
}

TEST_F(ReservationsListTest, EditingOpensTheEditorForTheSeriesTheDateOrNothing)
{
    const int parent = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), -1, Tuesday - 7);
    const int repeat = add(19, 20, QStringLiteral("Anna Berger"), 1, parent);
    const int single = add(19.5, 21, QStringLiteral("Bernd Huber"));
    open();
    window(18, 22);

    choose(single);
    click("btn_Edit");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->shows, QStringList({QStringLiteral("0 1 %1").arg(single)}));

    // A double click on a repeat asks; the whole series opens the parent.
    {
        ModalAnswer serie = answerSeries("btn_SelectSerie");
        choose(repeat);
        QTest::mouseDClick(child("dbl_Reservations"), Qt::LeftButton, {}, rowPoint(view->list().GetRowPos(repeat)));
        EXPECT_TRUE(serie.answered());
        EXPECT_EQ(serie.title(), GetText(175).toUpper());
    }
    EXPECT_EQ(editor->shows.last(), QStringLiteral("0 1 %1").arg(parent));

    {
        ModalAnswer element = answerSeries("btn_SelectElement");
        click("btn_Edit");
    }
    EXPECT_EQ(editor->shows.last(), QStringLiteral("1 0 %1").arg(repeat));

    // Cancel: the editor that was open is closed and stays closed.
    ASSERT_TRUE(editor->isVisible());
    const int shows = editor->shows.size();
    {
        ModalAnswer cancel = answerSeries("btn_Cancel");
        click("btn_Edit");
        EXPECT_TRUE(cancel.answered());
    }
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->shows.size(), shows);
}

TEST_F(ReservationsListTest, PrintAndMailTakeTheSeriesParentOfARepeatWithoutAsking)
{
    const int parent = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), -1, Tuesday - 7);
    const int repeat = add(19, 20, QStringLiteral("Anna Berger"), 1, parent);
    const int single = add(19.5, 21, QStringLiteral("Bernd Huber"));
    open();
    window(18, 22);
    choose(repeat);
    click("btn_Print");
    click("btn_SendMail");
    choose(single);
    click("btn_Print");
    click("btn_SendMail");
    EXPECT_EQ(printed, QList<int>({parent, single}));
    EXPECT_EQ(mailed, QList<int>({parent, single}));
}

TEST_F(ReservationsListTest, ARepeatWhoseParentIsGonePrintsAndMailsItselfAndAMissingRowIsReported)
{
    // The letter and the mail as the program writes them, handed to a recording opener.
    ReservationsList::setPrintHook({});
    ReservationsList::setMailHook({});
    QFile::link(QStringLiteral(TBN_PROGRAM_DIR "/Templates"), folder.path("Templates"));
    documents::setFolder(folder.path("Documents"));
    const auto resetFolder = qScopeGuard([] { documents::setFolder(QString()); });
    FakeDocumentOpener opener;
    // A repeat from an older database, whose parent was deleted without it.
    const int parent = add(19, 20, QStringLiteral("Anna Berger"), 1, 0, QString(), -1, Tuesday - 7);
    const int repeat = add(19, 20, QStringLiteral("Anna Berger"), 1, parent);
    const int single = add(19.5, 21, QStringLiteral("Bernd Huber"));
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE ReservationID=%1").arg(parent));
    open();
    window(18, 22);

    choose(repeat);
    click("btn_Print");
    click("btn_SendMail");
    ASSERT_EQ(opener.opened().size(), 2u);
    for (const QString& path : opener.opened())
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Reservation_%1_").arg(repeat)))
            << path.toStdString();
    EXPECT_EQ(docx::bookmarkText(opener.opened()[0], QStringLiteral("LastName_1")), "Berger");

    // A row that another copy of the program deleted meanwhile: both say so.
    choose(single);
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE ReservationID=%1").arg(single));
    for (const char* button : {"btn_Print", "btn_SendMail"}) {
        SCOPED_TRACE(button);
        messages.clear();
        messages.expect(FakeMessages::Error);
        click(button);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(106));
        EXPECT_EQ(messages.shown()[0].message, GetText(107));
    }
    EXPECT_EQ(opener.opened().size(), 2u);
}

TEST_F(ReservationsListTest, F5ReadsAgainAndTheMoveButtonsMoveTheCursor)
{
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << add(18 + i * 0.25, 19 + i * 0.25);
    open();
    window(18, 22);
    EXPECT_EQ(listed(), ids);

    const int added = add(21, 22);
    EXPECT_FALSE(listed().contains(added));
    QTest::keyClick(child("dbl_Reservations"), Qt::Key_F5);
    EXPECT_TRUE(listed().contains(added));
    ids << added;

    choose(ids[2]);
    click("btn_MoveDown");
    EXPECT_EQ(view->list().CursorID().toLong(), ids[3]);
    click("btn_MoveUp");
    click("btn_MoveUp");
    EXPECT_EQ(view->list().CursorID().toLong(), ids[1]);
    click("btn_MoveBottom"); // a page down: all rows fit on one page
    EXPECT_EQ(view->list().CursorID().toLong(), ids.last());
    QTest::mouseDClick(child("btn_MoveTop"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->list().CursorID().toLong(), ids.first());
}

TEST_F(ReservationsListTest, TheDatePickerTakesTheDayAndEscStillReadsTheList)
{
    const int today = add(19, 20);
    open();
    window(18, 22);
    const int tomorrow = add(19, 20, QStringLiteral("Bernd Huber"), 1, 0, QString(), -1, Tuesday + 1);
    const int meanwhile = add(20, 21);
    {
        ModalAnswer esc([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        click("btn_Calendar");
        EXPECT_TRUE(esc.answered());
    }
    EXPECT_EQ(globals().WorkingDate, Tuesday);
    EXPECT_EQ(listed(), QList<int>({today, meanwhile}));

    {
        ModalAnswer pick([](QDialog* d) {
            auto* picker = qobject_cast<DateSelector*>(d);
            ASSERT_TRUE(picker);
            for (int i = 0; i < DateSelector::Days; ++i)
                if (picker->btn_Day(i) && picker->btn_Day(i)->Caption() == QLatin1String("16")) {
                    QTest::mouseClick(picker->btn_Day(i), Qt::LeftButton, {}, QPoint(5, 5));
                    return;
                }
            ADD_FAILURE() << "no day 16";
        });
        click("btn_Calendar");
    }
    EXPECT_EQ(globals().WorkingDate, Tuesday + 1);
    EXPECT_EQ(listed(), QList<int>({tomorrow}));
    EXPECT_TRUE(text("lbl_ReservationDate").startsWith("Mittwoch, 16. Dezember 2026"));
}

} // namespace
} // namespace tbn::test
