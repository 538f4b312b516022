#include "SettingsFixture.h"

#include "controls/Shadow.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "main/MainWindow.h"
#include "main/TabView.h"
#include "platform/Messages.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>

using namespace tbn;
using namespace tbn::test;

namespace {

// The availability view as far as the chain needs it: it lists the tables of the current room whenever the
// main window or the room editor asks it to show its rows.
class AvailabilityStandIn : public QWidget, public TabView
{
public:
    AvailabilityStandIn() { setObjectName("frm_Availability"); }
    void SetTimeFilter(bool) override { readTables(); }
    void SetVenue() override { readTables(); }
    QStringList tables;

private:
    void readTables()
    {
        tables.clear();
        Recordset rs =
            OpenRecordset(QStringLiteral("SELECT ObjectText FROM tbl_VenueObjects WHERE VenueFX=%1 ORDER BY Sort")
                              .arg(globals().CurrentVenueID));
        for (; rs.State() != 0 && !rs.Eof(); rs.MoveNext())
            tables << rs.Fields(0).Value().text();
    }
};

class PlainView : public QWidget, public TabView
{
public:
    explicit PlainView(const char* name) { setObjectName(QLatin1String(name)); }
};

// An editor of the parallel work as the chain sees it: a window with its buttons; closing it during the
// first-run chain hides it, lets events run once and shows the next editor modeless with the main window
// as owner, as every step of the chain does.
class EditorStandIn : public QWidget
{
public:
    EditorStandIn(const char* name, std::function<void()> onClose) : QWidget(nullptr, Qt::Window), m_onClose(onClose)
    {
        setObjectName(QLatin1String(name));
        resize(300, 200);
    }
    QPushButton* addButton(const char* name, std::function<void()> action)
    {
        auto* b = new QPushButton(QLatin1String(name), this);
        b->setObjectName(QLatin1String(name));
        b->move(10, 10 + 40 * findChildren<QPushButton*>().size());
        connect(b, &QPushButton::clicked, this, action);
        return b;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        if (globals().AppClosing || m_closed) return;
        m_closed = true;
        if (m_onClose && !globals().HideWizard) {
            hide();
            DoEvents();
            m_onClose();
        }
        ForgetForm(this);
        deleteLater();
    }

private:
    std::function<void()> m_onClose;
    bool m_closed = false;
};

class FirstRunTest : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        test::linkLanguagePictures(folder);
        MainWindow::setExitHook([] {});
        SetFormFactory("frm_Availability", [this] { return availability = new AvailabilityStandIn; });
        SetFormFactory("frm_Reservations", [] { return new PlainView("frm_Reservations"); });
        SetFormFactory("frm_Customers", [] { return new PlainView("frm_Customers"); });
        // The administration menu: its user entry closes the menu and opens the user editor.
        SetFormFactory("frm_SettingSelect", [] {
            auto* menu = new QDialog;
            menu->setObjectName("frm_SettingSelect");
            auto* entry = new QPushButton("Benutzer", menu);
            entry->setObjectName("btn_Select");
            QObject::connect(entry, &QPushButton::clicked, menu, [menu] {
                menu->hide();
                DoEvents();
                SettingsEditorBase::ShowEditorModeless("frm_EditorUser");
            });
            return menu;
        });
        // Rooms and tables: a room with two tables is made by its save button; closing makes the first active
        // room current, has the view shown take it and opens the opening hours.
        SetFormFactory("frm_EditorVenues", [] {
            auto* editor = new EditorStandIn("frm_EditorVenues", [] {
                Recordset rs = OpenRecordset("SELECT TOP 1 * FROM tbl_Venues WHERE Active<>0");
                if (rs.State() != 0 && !rs.Eof()) {
                    globals().CurrentVenueID = rs.Fields("VenueID").Value().toLong();
                    globals().CurrentVenueText = rs.Fields("VenueText").Value().text();
                    if (TabView* view = FindTabView("frm_Availability")) view->SetVenue();
                }
                SettingsEditorBase::ShowEditorModeless("frm_EditorOpenHours");
            });
            editor->addButton("btn_SaveVenue", [] {
                ExecuteSQL("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (7, 'Saal', -1, 10)");
                ExecuteSQL("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, "
                           "Sort) VALUES (1, 7, 'Tisch 1', 1, 4, 10), (2, 7, 'Tisch 2', 1, 6, 20)");
            });
            editor->addButton("btn_Cancel", [editor] { editor->close(); });
            return editor;
        });
        // Opening hours: OK rebuilds the visible view and closes; closing opens the settings.
        SetFormFactory("frm_EditorOpenHours", [] {
            auto* editor = new EditorStandIn("frm_EditorOpenHours",
                                             [] { SettingsEditorBase::ShowEditorModeless("frm_EditorSettings"); });
            editor->addButton("btn_OK", [editor] {
                if (MainWindow* main = MainForm()) main->ShowMainTab(globals().ActiveMainView);
                editor->close();
            });
            return editor;
        });
    }
    void TearDown() override
    {
        window.reset();
        SettingsFixture::TearDown();
        MainWindow::setExitHook({});
    }

    MainWindow& start()
    {
        window = std::make_unique<MainWindow>();
        EXPECT_TRUE(test::showFadedIn(window.get()));
        return *window;
    }
    // The editors of the program that are shown.
    static QStringList shownEditors()
    {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName().startsWith("frm_Editor")) names << w->objectName();
        return names;
    }
    static QWidget* shown(const char* name)
    {
        QWidget* form = LoadedForm(QLatin1String(name));
        return form && form->isVisible() ? form : nullptr;
    }

    std::unique_ptr<MainWindow> window;
    AvailabilityStandIn* availability = nullptr;
};

TEST_F(FirstRunTest, TheChainLeadsFromTheUsersThroughRoomsAndOpeningHoursToTheSettings)
{
    MainWindow& main = start();
    // As after the restore of a backup whose settings row holds False: the chain runs.
    SetSettingValue("HideWizard", Variant(false));
    LoadSettings();
    ASSERT_FALSE(globals().HideWizard);

    // The administration menu opens the user editor.
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            menu->findChild<QPushButton*>("btn_Select")->click();
    });
    click(main.findChild<QWidget*>("btn_Settings"));
    QWidget* users = shown("frm_EditorUser");
    ASSERT_TRUE(users);
    EXPECT_EQ(users->parentWidget(), &main);

    // A user added, then Cancel: the room editor.
    type(child<TextBox>(users, "tbx_LastName"), "Zürcher");
    type(child<TextBox>(users, "tbx_FirstName"), "Carla");
    type(child<TextBox>(users, "tbx_Login"), "carla");
    type(child<TextBox>(users, "tbx_Password"), "Rose1");
    click(child<ImageButton>(users, "btn_SaveUser"));
    EXPECT_EQ(value("SELECT Count(*) FROM tbl_Users WHERE Login='carla'").toLong(), 1);
    click(child<ImageButton>(users, "btn_Cancel"));
    QWidget* venues = shown("frm_EditorVenues");
    ASSERT_TRUE(venues);
    EXPECT_EQ(shownEditors(), QStringList{"frm_EditorVenues"});

    // A room with two tables, Cancel: the room is current and the opening hours open.
    child<QPushButton>(venues, "btn_SaveVenue")->click();
    child<QPushButton>(venues, "btn_Cancel")->click();
    EXPECT_EQ(globals().CurrentVenueID, 7);
    QWidget* hours = shown("frm_EditorOpenHours");
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->parentWidget(), &main);

    // OK: the settings open.
    child<QPushButton>(hours, "btn_OK")->click();
    auto* settings = qobject_cast<EditorSettings*>(shown("frm_EditorSettings"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->parentWidget(), &main);
    EXPECT_EQ(shownEditors(), QStringList{"frm_EditorSettings"});

    // OK ends the chain: HideWizard True in memory and in the row, and no further window.
    click(child<ImageButton>(settings, "btn_OK"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(globals().HideWizard);
    EXPECT_TRUE(GetSettingValue("HideWizard").toBool());
    EXPECT_TRUE(shownEditors().isEmpty());
    EXPECT_TRUE(main.isVisible());

    // The availability view shows the room's two tables.
    ASSERT_TRUE(availability);
    EXPECT_EQ(availability->tables, (QStringList{"Tisch 1", "Tisch 2"}));
}

} // namespace
