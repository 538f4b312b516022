// The main road through the room and opening-hours editors: from the main window's administration button to
// a new room with three tables, Friday open from 18:00 to 2:00 and a yearly closed day, as the database, the
// closed-day test and the availability view see them afterwards.
#include "VenuesFixture.h"

#include "FakeDisplayModes.h"
#include "controls/Shadow.h"
#include "data/Availability.h"
#include "main/MainWindow.h"

#include <QDir>

using namespace tbn;
using namespace tbn::test;

namespace {

// The administration menu as far as this road needs it: it unloads itself and opens the chosen editor.
class StandInMenu : public QDialog
{
public:
    explicit StandInMenu(QString& choice) : m_choice(choice) { setObjectName(QStringLiteral("frm_SettingSelect")); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            accept();
            VenueEditorsFrame::ShowEditor(m_choice);
        });
    }

private:
    QString& m_choice;
};

// The availability view as far as this road needs it: the tables it lists for the current room filter.
class StandInAvailability : public StandInView
{
public:
    StandInAvailability() : StandInView(QStringLiteral("frm_Availability")) {}
    void SetTimeFilter(bool) override
    {
        const GlobalState& g = globals();
        listed = rows(g.CurrentVenueID ? QStringLiteral("SELECT ObjectText FROM qry_VenueObjects WHERE VenueFX=%1 "
                                                        "ORDER BY Sort")
                                             .arg(g.CurrentVenueID)
                                       : QStringLiteral("SELECT qry_VenueObjects.ObjectText FROM qry_VenueObjects "
                                                        "INNER JOIN tbl_Venues ON VenueFX=VenueID WHERE "
                                                        "tbl_Venues.Active<>0 ORDER BY tbl_Venues.Sort, "
                                                        "qry_VenueObjects.Sort"));
    }
    static QStringList rows(const QString& sql)
    {
        Recordset rs;
        rs.Open(sql, globals().DBConnection);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).Value().text();
        return out;
    }
    QStringList listed;
};

class VenuesEndToEnd : public VenuesFixture
{
protected:
    void SetUp() override
    {
        VenuesFixture::SetUp();
        // The main window takes the views into its containers and deletes them with itself.
        availability.reset();
        reservations.reset();
        SetFormFactory(QStringLiteral("frm_Reservations"),
                       [] { return new StandInView(QStringLiteral("frm_Reservations")); });
        test::linkLanguagePictures(folder);
        MainWindow::setExitHook([] {});
        SetFormFactory(QStringLiteral("frm_SettingSelect"), [this] { return new StandInMenu(choice); });
        SetFormFactory(QStringLiteral("frm_Availability"), [this] {
            view = new StandInAvailability;
            return view;
        });
    }
    void TearDown() override
    {
        window.reset();
        MainWindow::setExitHook({});
        VenuesFixture::TearDown();
    }
    void start()
    {
        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(test::showFadedIn(window.get()));
    }
    template <class T> T* fromMenu(const char* editor)
    {
        choice = QLatin1String(editor);
        click(window->findChild<QWidget*>(QStringLiteral("btn_Settings")));
        EXPECT_TRUE(QTest::qWaitFor([editor] {
            QWidget* f = LoadedForm(QLatin1String(editor));
            return f && f->isVisible();
        }));
        auto* form = qobject_cast<T*>(LoadedForm(QLatin1String(editor)));
        if (form) {
            QApplication::setActiveWindow(form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        return form;
    }

    FakeDisplayModes displays;
    QString choice;
    StandInAvailability* view = nullptr;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(VenuesEndToEnd, ANewRoomWithThreeTablesFridayPastMidnightAndAYearlyClosedDay)
{
    start();
    globals().UseUserManagement = false;
    ASSERT_TRUE(view);

    auto* venues = fromMenu<EditorVenues>("frm_EditorVenues");
    ASSERT_TRUE(venues);
    EXPECT_EQ(venues->parentWidget(), window.get()) << "the editor is owned by the main window";
    click(child(venues, "btn_AddVenue"));
    type(child<TextBox>(venues, "tbx_VenueText"), QStringLiteral("Wintergarten"));
    click(child(venues, "btn_SaveVenue"));
    QTest::mouseClick(child(venues, "dbl_Venues"), Qt::LeftButton, {}, rowPoint(0));
    for (const char* table : {"Tisch 1", "Tisch 2", "Fenstertisch"}) {
        click(child(venues, "btn_AddObject"));
        type(child<TextBox>(venues, "tbx_ObjectText"), QLatin1String(table));
        type(child<TextBox>(venues, "tbx_Persons"), QStringLiteral("4"));
        click(child(venues, "btn_SaveObject"));
    }
    click(child(venues, "btn_Cancel"));
    settle();

    auto* hours = fromMenu<EditorOpenHours>("frm_EditorOpenHours");
    ASSERT_TRUE(hours);
    type(child<TextBox>(hours, "tbx_Time3", 5), QStringLiteral("18:00"));
    type(child<TextBox>(hours, "tbx_Time4", 5), QStringLiteral("2:00"));
    leave(child<TextBox>(hours, "tbx_Time4", 5));
    click(child(hours, "btn_AddDay"));
    type(child<TextBox>(hours, "tbx_DayName"), QStringLiteral("Heiligabend"));
    type(child<TextBox>(hours, "tbx_ClosedDate"), QStringLiteral("24.12.2026"));
    click(child(hours, "lbl_Yearly"));
    click(child(hours, "btn_SaveDay"));
    click(child(hours, "btn_OK"));
    settle();

    EXPECT_EQ(
        rows(QStringLiteral("SELECT VenueText, ObjectText, Persons, tbl_VenueObjects.Sort FROM tbl_VenueObjects "
                            "INNER JOIN tbl_Venues ON VenueFX=VenueID ORDER BY tbl_VenueObjects.Sort")),
        (QStringList{"Wintergarten|Tisch 1|4|10", "Wintergarten|Tisch 2|4|20", "Wintergarten|Fenstertisch|4|30"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT OpenHourID, Time1, Time2, Time3, Time4 FROM tbl_OpenHours WHERE OpenHourID "
                                  "IN (5, 6) ORDER BY OpenHourID")),
              (QStringList{"5|||18:00|00:00", "6|00:00|02:00|08:00|23:00"}));
    QString reason;
    EXPECT_TRUE(IsClosedDay(oledate::fromDate(2027, 12, 24), reason));
    EXPECT_EQ(reason, QStringLiteral("Heiligabend"));
    EXPECT_TRUE(view->BRESETOPENHOURS);
    EXPECT_EQ(view->listed, (QStringList{"Tisch 1", "Tisch 2", "Fenstertisch"}));
}
