// From the main window's reservations tab: list the day, search by a key passed on to the main window, edit
// one date of a weekly series and delete the whole series.
#include "ReservationsListFixture.h"

#include "FakeDisplayModes.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Recurrence.h"
#include "data/Availability.h"
#include "main/MainWindow.h"
#include "reservations/ReservationSave.h"

namespace tbn::test {
namespace {

class ReservationsMainRoad : public ReservationsListFixture
{
protected:
    void SetUp() override
    {
        ReservationsListFixture::SetUp();
        MainWindow::setExitHook([] {});
        for (const char* s : {"INSERT OR IGNORE INTO tbl_States (StateID, StateText) VALUES (1, 'Reserviert')",
                              "INSERT OR IGNORE INTO tbl_Salutations (SalutationID, Salutation) VALUES (1, 'Frau')"})
            ExecuteSQL(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        mainWindow.reset();
        ReservationsListFixture::TearDown();
        MainWindow::setExitHook({});
    }

    // What the editor hands over for the series of Tuesdays 19:00-21:00 at table 1, four dates from a week
    // before the working day on.
    static ReservationEntries weeklySeries()
    {
        ReservationEntries e;
        e.ObjectIDs = QStringLiteral("1");
        e.ResvBegin = Tuesday - 7 + 19.0 / 24;
        e.ResvEnd = Tuesday - 7 + 21.0 / 24;
        e.ResvPersons = 4;
        e.StateText = QStringLiteral("Reserviert");
        e.ResvRecurrency = recurrency::Weekly;
        e.ResvRepetitions = 3;
        e.SerieChanged = true;
        e.CustomerFields = {{"SalutationFX", 1},
                            {"LastName", QStringLiteral("Müller")},
                            {"FirstName", QStringLiteral("Anna")},
                            {"Phone", QStringLiteral("0228 123")}};
        return e;
    }

    static QStringList rowsExcept(int id)
    {
        Recordset rs = OpenRecordset(
            QStringLiteral("SELECT * FROM tbl_Reservations WHERE ReservationID<>%1 ORDER BY ReservationID").arg(id));
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).Value().text();
            out << values.join('|');
        }
        return out;
    }

    FakeDisplayModes displays;
    std::unique_ptr<MainWindow> mainWindow;
};

TEST_F(ReservationsMainRoad, EditOneDateOfAWeeklySeriesThenDeleteTheWholeSeries)
{
    const ReservationSaveResult stored = ReservationSave(weeklySeries()).Save();
    ASSERT_EQ(stored.outcome, ReservationSaveResult::Saved) << stored.Description.toStdString();
    const int parent = stored.ReservationID;
    ASSERT_EQ(count(QStringLiteral("ReservationID=%1 OR RepParentID=%1").arg(parent)), 4);
    const int other = add(19.5, 21, QStringLiteral("Bernd Huber"), 2);

    // The editor stand-in saves what the editor's OK would: this date alone with 8 persons; then the list
    // is read again, as the editor does after saving while the list is the active tab.
    int savedAs = 0;
    SetFormFactory(QStringLiteral("frm_EditorReservation"), [&] {
        editor = new EditorStandIn;
        editor->onShow = [&](EditorStandIn& e) {
            Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Reservations WHERE ReservationID=%1")
                                             .arg(e.property("ReservationID").toInt()));
            ReservationEntries entries = weeklySeries();
            entries.ReservationID = e.property("ReservationID").toInt();
            entries.EditSerie = e.property("EditSerie").toBool();
            entries.SerieChanged = false;
            entries.ResvRecurrency = recurrency::None;
            entries.ResvRepetitions = 0;
            entries.CustomerID = rs["ClientFX"].Value().toLong();
            entries.ResvRepParentID = rs["RepParentID"].Value().toLong();
            entries.ResvBegin = rs["BeginDate"].Value().toDate();
            entries.ResvEnd = rs["EndDate"].Value().toDate();
            entries.ResvPersons = 8;
            const ReservationSaveResult r = ReservationSave(entries).Save();
            EXPECT_EQ(r.outcome, ReservationSaveResult::Saved) << r.Description.toStdString();
            savedAs = r.ReservationID;
            QTimer::singleShot(0, &e, [&e] {
                e.hide();
                if (TabView* list = FindTabView(QStringLiteral("frm_Reservations"))) list->SetTimeFilter(false);
            });
        };
        return editor;
    });

    mainWindow = std::make_unique<MainWindow>();
    ASSERT_TRUE(test::showFadedIn(mainWindow.get()));
    // The window the availability tab left behind.
    globals().TimeFilterFrom = 18;
    globals().TimeFilterTo = 22;
    clickChild(mainWindow.get(), "btn_Reservation");
    view = qobject_cast<ReservationsList*>(LoadedForm(QStringLiteral("frm_Reservations")));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->window(), mainWindow.get());
    EXPECT_EQ(text("lbl_ReservationDate"), "Dienstag, 15. Dezember 2026 (18:00 - 22:00 Uhr)");

    // The day lists this Tuesday's date of the series and the other booking.
    const QList<int> day = listed();
    ASSERT_EQ(day.size(), 2);
    const int repeat = day.contains(other) ? day.at(day.indexOf(other) == 0 ? 1 : 0) : 0;
    int repeatParent = 0;
    ASSERT_TRUE(GetSeriesInfo(repeat, repeatParent));
    ASSERT_EQ(repeatParent, parent);

    // F3 in the list reaches the main window's search, which searches every day.
    {
        ModalAnswer search([](QDialog* d) {
            d->findChild<TextBox*>(QStringLiteral("tbx_Search"))->setText(QStringLiteral("müller"));
            clickChild(d, "btn_OK");
        });
        QWidget* dbl = child("dbl_Reservations");
        dbl->setFocus();
        QTest::keyClick(dbl, Qt::Key_F3);
        EXPECT_TRUE(search.answered());
    }
    EXPECT_EQ(listed().size(), 4);
    EXPECT_TRUE(child("pic_Search")->isVisible());
    click("btn_RemoveFilter");
    EXPECT_EQ(listed().size(), 2);

    // Double click the repeat, only this date: the editor saves 8 persons for this date alone.
    const QStringList othersBefore = rowsExcept(repeat);
    {
        ModalAnswer element = answerSeries("btn_SelectElement");
        choose(repeat);
        QTest::mouseDClick(child("dbl_Reservations"), Qt::LeftButton, {}, rowPoint(view->list().GetRowPos(repeat)));
        EXPECT_TRUE(element.answered());
    }
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->shows, QStringList({QStringLiteral("1 0 %1").arg(repeat)}));
    EXPECT_EQ(savedAs, repeat);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }));
    EXPECT_EQ(count(QStringLiteral("ReservationID=%1 AND Persons=8 AND RepModified<>0").arg(repeat)), 1);
    EXPECT_EQ(rowsExcept(repeat), othersBefore);
    EXPECT_EQ(view->list().GetFieldValue(Variant(repeat), QStringLiteral("Persons")).toLong(), 8);

    // Delete with "whole series": every row of the series goes, the other booking stays.
    choose(repeat);
    {
        ModalAnswer serie = answerSeries("btn_SelectSerie");
        click("btn_Delete");
        EXPECT_TRUE(serie.answered());
    }
    EXPECT_EQ(count(QStringLiteral("ReservationID=%1 OR RepParentID=%1").arg(parent)), 0);
    EXPECT_EQ(listed(), QList<int>({other}));

    // Print and mail the booking that is left.
    choose(other);
    click("btn_Print");
    click("btn_SendMail");
    EXPECT_EQ(printed, QList<int>({other}));
    EXPECT_EQ(mailed, QList<int>({other}));

    // Adding a booking goes to the availability tab.
    click("btn_AddNew");
    EXPECT_EQ(globals().ActiveMainView, 1);
}

} // namespace
} // namespace tbn::test
