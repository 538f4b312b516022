// The main road through the whole program, every screen the real one: started on a program folder of its
// own with one room of seven tables (one booked all day) and one customer, the availability tab shows the
// six free tables; two are picked and booked for the customer in the reservation editor; the reservations
// tab lists the booking, which is printed and mailed; the customers tab lists the customer; the
// administration menu opens the rooms and tables.
#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ListModel.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "main/AvailabilityView.h"
#include "main/MainWindow.h"
#include "main/PickerForms.h"
#include "main/Startup.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"
#include "masterdata/CustomerList.h"
#include "masterdata/ProgramForms.h"
#include "platform/Connection.h"
#include "platform/DocumentFiles.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"
#include "reservations/ReservationsList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tbn;

namespace {

void clickChild(QWidget* parent, const char* name)
{
    ASSERT_TRUE(parent);
    test::clickMiddle(parent->findChild<QWidget*>(QLatin1String(name)));
}

// Clicks the row of that key in the list, as the user does; the cursor goes there.
void clickRow(DbList* list, ListModel& model, int id)
{
    const int pos = model.GetRowPos(Variant(id));
    ASSERT_GT(pos, 0) << "row " << id << " not listed";
    QTest::mouseClick(list, Qt::LeftButton, {},
                      QPoint(60, 2 + model.GetHeaderHeight() + (pos - 1) * model.RowHeight() + 10));
    ASSERT_EQ(model.CursorID().toLong(), id);
}

class MainRoad : public ::testing::Test
{
protected:
    static constexpr double Tuesday = 46371; // 15.12.2026

    void SetUp() override
    {
        test::linkProgramPictures(folder);
        test::linkLanguagePictures(folder);
        QFile::link(QStringLiteral(TBN_PROGRAM_DIR "/Templates"), folder.path("Templates"));
        test::copyLanguageFile(folder);
        folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n");
        documents::setFolder(folder.path("Documents"));
        oledate::setClock([] { return Tuesday + oledate::timeValue(18, 45, 0); });
        MainWindow::setExitHook([] {});

        // One room, seven tables, table 4 booked all day; one customer. The database is as delivered
        // otherwise: the lookups are written by the start.
        Connection conn;
        conn.Open(folder.databasePath());
        conn.Execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Wintergarten', -1, 10)");
        for (int id = 1; id <= 7; ++id)
            conn.Execute(
                QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                               "Persons, Sort) VALUES (%1, 1, 'Tisch %1', 1, 4, %1)")
                    .arg(id));
        conn.Execute("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, "
                     "State, Recurrency, Repetitions, RepParentID) VALUES (1, -1, '2026-12-15 00:00:00', "
                     "'2026-12-16 00:00:00', 0, 4, 1, 1, 0, 0)");
        conn.Execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (1, 4)");
        conn.Execute("INSERT INTO tbl_Clients (ClientID, SalutationFX, LastName, FirstName, City, Phone, Email) "
                     "VALUES (7, 2, 'Bäcker', 'Jörg', 'Köln', '0221 4711', 'joerg@example.org')");
        conn.Close();
    }
    void TearDown() override
    {
        if (window) {
            window->close();
            window.reset();
        }
        UnloadSharedForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow::setExitHook({});
        oledate::setClock({});
        documents::setFolder(QString());
        test::unloadPictures();
        TimeSelect::setTimeMode(0);
        VenueSelect::setVenueID(0);
        VenueSelect::setVenueText(QString());
    }

    QStringList freeTiles() const
    {
        QStringList names;
        for (int i = 1; i <= view->slotCount(); ++i)
            if (view->pic_Object(i)->isVisible()) names << view->lbl_Object(i)->text();
        return names;
    }
    void clickTable(const QString& name)
    {
        for (int i = 1; i <= view->slotCount(); ++i)
            if (view->pic_Object(i)->isVisible() && view->lbl_Object(i)->text() == name)
                return test::clickMiddle(view->btn_Object(i));
        ADD_FAILURE() << "no tile " << name.toStdString();
    }

    test::TempProgramFolder folder{false};
    test::FakeMessages messages;
    test::FakeDocumentOpener opener;
    std::unique_ptr<QWidget> window;
    AvailabilityView* view = nullptr;
};

TEST_F(MainRoad, BookTwoTablesListPrintMailAndKeepTheMasterData)
{
    RegisterProgramForms();
    window = StartProgram();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // The availability tab: the six free tables of the one room.
    view = qobject_cast<AvailabilityView*>(LoadedForm("frm_Availability"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(freeTiles(), QStringList({"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 5", "Tisch 6", "Tisch 7"}));

    // Two tables booked for the customer found in the editor's search.
    clickTable("Tisch 5");
    clickTable("Tisch 2");
    clickChild(view, "btn_AddSelect");
    QWidget* editor = LoadedForm("frm_EditorReservation");
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), window.get());
    clickChild(editor, "btn_Search");
    auto* search = editor->findChild<TextBox*>("tbx_Search");
    ASSERT_TRUE(search);
    search->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(search->editor(), "ker");
    auto* customers = editor->findChild<DbList*>("dbl_Customers");
    ASSERT_TRUE(customers);
    ASSERT_EQ(customers->model().RecordCount(), 1);
    clickRow(customers, customers->model(), 7);
    EXPECT_EQ(editor->findChild<TextBox*>("tbx_LastName")->Text(), "Bäcker");
    clickChild(editor, "btn_OK");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(messages.shown().empty());
    // The window of the start: now, on the delivered grid of 15 minutes, for the delivered 30 minutes.
    EXPECT_EQ(test::queryRows(
                  "SELECT ReservationID, ClientFX, BeginDate, EndDate FROM tbl_Reservations WHERE ReservationID<>1"),
              QStringList({"2|7|15.12.2026 18:45:00|15.12.2026 19:15:00"}));
    EXPECT_EQ(test::queryRows("SELECT VenueObjectFX FROM tbl_ResvObjects WHERE ReservationFX=2 ORDER BY VenueObjectFX"),
              QStringList({"2", "5"}));
    // The view shows the booked tables as taken at once.
    EXPECT_EQ(freeTiles(), QStringList({"Tisch 1", "Tisch 3", "Tisch 6", "Tisch 7"}));

    // The reservations tab lists the booking of the day and window; it is printed and mailed.
    clickChild(window.get(), "btn_Reservation");
    auto* list = qobject_cast<ReservationsList*>(LoadedForm("frm_Reservations"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(globals().ActiveMainView, 2);
    clickRow(list->findChild<DbList*>("dbl_Reservations"), list->list(), 2);
    clickChild(list, "btn_Print");
    clickChild(list, "btn_SendMail");
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_EQ(QFileInfo(opener.opened()[0]).suffix(), "docx");
    EXPECT_EQ(QFileInfo(opener.opened()[1]).suffix(), "eml");
    QFile mail(opener.opened()[1]);
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mail.readAll().contains("To: joerg@example.org"));
    EXPECT_TRUE(messages.shown().empty());

    // The customers tab lists the customer.
    clickChild(window.get(), "btn_Customers");
    auto* customerTab = qobject_cast<CustomerList*>(LoadedForm("frm_Customers"));
    ASSERT_TRUE(customerTab);
    EXPECT_TRUE(customerTab->isVisible());
    EXPECT_EQ(customerTab->list()->model().RecordCount(), 1);

    // The administration menu opens the rooms and tables.
    {
        const test::ModalAnswer pick([](QDialog* menu) {
            for (QWidget* b : menu->findChildren<QWidget*>("btn_Select"))
                if (b->property("index").toInt() == 1) return test::clickMiddle(b);
            ADD_FAILURE() << "no first entry";
        });
        clickChild(window.get(), "btn_Settings");
        EXPECT_TRUE(pick.answered());
    }
    QApplication::processEvents();
    QWidget* venues = LoadedForm("frm_EditorVenues");
    ASSERT_TRUE(venues);
    EXPECT_TRUE(venues->isVisible());
    EXPECT_EQ(venues->findChild<DbList*>("dbl_Venues")->model().RecordCount(), 1);
    venues->close();
}

} // namespace
