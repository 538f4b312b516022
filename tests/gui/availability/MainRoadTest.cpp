// The main road through the whole program: started on a program folder of its own with one room of
// seven tables, one of them booked all day, the availability tab shows the six free ones; room, day and a
// preset window are picked through the pickers; two tables are booked in the reservation editor.
#include "AvailabilityFixture.h"
#include "main/DateSelector.h"
#include "main/MainWindow.h"
#include "main/Startup.h"
#include "platform/Connection.h"

#include <QDir>

using namespace tbn;

namespace {

class MainRoad : public ::testing::Test
{
protected:
    static constexpr double Tuesday = 46371; // 15.12.2026

    void SetUp() override
    {
        test::linkProgramPictures(folder);
        test::linkLanguagePictures(folder);
        test::copyLanguageFile(folder);
        folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n");
        oledate::setClock([] { return Tuesday + oledate::timeValue(13, 45, 36); });
        MainWindow::setExitHook([] {});

        // One room, seven tables, table 4 booked all day. The durations are there as after a first start (the
        // settings are loaded before the lookup rows are written, so a first start knows no duration).
        Connection conn;
        conn.Open(folder.databasePath());
        conn.Execute("INSERT INTO tbl_Durations (DurationID, DurationText, Minutes) VALUES (1, '30 Minuten', 30)");
        conn.Execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Wintergarten', -1, 10)");
        for (int id = 1; id <= 7; ++id)
            conn.Execute(
                QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                               "Persons, Sort) VALUES (%1, 1, 'Tisch %1', 1, 4, %1)")
                    .arg(id));
        conn.Execute("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, "
                     "State, Recurrency, Repetitions, RepParentID) VALUES (1, -1, '2026-12-15 00:00:00', "
                     "'2026-12-16 00:00:00', 1, 4, 1, 1, 0, 0)");
        conn.Execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (1, 4)");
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
        test::unloadPictures();
        TimeSelect::setTimeMode(0);
        VenueSelect::setVenueID(0);
        VenueSelect::setVenueText(QString());
    }

    template <class Picker> static test::ModalAnswer pickButton(int index)
    {
        return test::ModalAnswer([index](QDialog* shown) {
            auto* picker = qobject_cast<Picker*>(shown);
            ASSERT_TRUE(picker);
            auto* b = picker->btn_Select(index);
            ASSERT_TRUE(b);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        });
    }
    static void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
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
                return click(view->btn_Object(i));
        ADD_FAILURE() << "no tile " << name.toStdString();
    }
    ImageButton* button(const char* name) const { return view->findChild<ImageButton*>(QLatin1String(name)); }

    test::TempProgramFolder folder{false};
    std::unique_ptr<QWidget> window;
    AvailabilityView* view = nullptr;
};

TEST_F(MainRoad, SixFreeTablesTwoBookedInTheEditor)
{
    test::RecordingEditor editor;
    RegisterAvailabilityForm();
    window = StartProgram();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    view = qobject_cast<AvailabilityView*>(LoadedForm("frm_Availability"));
    ASSERT_TRUE(view);
    QWidget* container = window->findChild<QWidget*>("cont_Availability");
    ASSERT_TRUE(container);
    EXPECT_EQ(view->parentWidget(), container);
    EXPECT_EQ(view->pos(), QPoint(0, 0));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(globals().ActiveMainView, 1);
    EXPECT_EQ(freeTiles(), QStringList({"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 5", "Tisch 6", "Tisch 7"}));

    {
        const test::ModalAnswer pick = pickButton<VenueSelect>(2);
        click(button("btn_Rooms"));
        EXPECT_TRUE(pick.answered());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(globals().CurrentVenueID, 1);
    EXPECT_EQ(view->findChild<QLabel*>("lbl_Venue")->text(), "Wintergarten");
    {
        const test::ModalAnswer pick([this](QDialog* shown) {
            EXPECT_EQ(shown->parentWidget(), window.get());
            click(shown->findChild<ImageButton*>("btn_GoToday"));
        });
        click(button("btn_Calendar"));
        EXPECT_TRUE(pick.answered());
    }
    EXPECT_EQ(globals().WorkingDate, Tuesday);
    {
        const test::ModalAnswer pick = pickButton<TimeSelect>(5); // the evening preset
        click(button("btn_SelectTime"));
        EXPECT_TRUE(pick.answered());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->findChild<QLabel*>("lbl_ReservationDate")->text(),
              "Dienstag, 15. Dezember 2026 (17:30 - 23:00 Uhr)");
    EXPECT_EQ(freeTiles(), QStringList({"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 5", "Tisch 6", "Tisch 7"}));

    clickTable("Tisch 5");
    clickTable("Tisch 2");
    click(button("btn_AddSelect"));
    EXPECT_EQ(editor.calls, QStringList({"HideRepeats=0", "EditSerie=1", "ObjectIDs=5,2", "ReservationID=0"}));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.isWindow());
    EXPECT_EQ(editor.parentWidget(), window.get());
    EXPECT_EQ(editor.windowModality(), Qt::NonModal);
    editor.hide();
    // The view fills its tab's area of the main window.
    EXPECT_EQ(view->size(), container->size());
    const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(window->grab().save(dir + "/availability_main.png"));
    }
    editor.setParent(nullptr);
}

} // namespace
