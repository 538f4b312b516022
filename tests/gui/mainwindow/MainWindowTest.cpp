// The main window's load, its tabs, the search, the user-management buttons and the language pictures.
#include "MainWindowFixture.h"
#include "controls/BalloonToolTip.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "dialogs/SearchDialog.h"
#include "platform/Recordset.h"

#include <QLabel>
#include <QMouseEvent>

using namespace tbn;

namespace {

class MainWindowTest : public test::MainWindowFixture
{
protected:
    // A stand-in lock backdrop and login; the backdrop counts its showings.
    void registerLockScreen()
    {
        // Each backdrop made is a top-level window with lockShows installed as its event filter,
        // so every showing counts once, whether it comes from the load or from the lock button;
        // the filter is a member and lives as long as the test object.
        SetFormFactory("frm_LockBack", [this] {
            auto* back = new QWidget(nullptr, Qt::Window);
            back->setObjectName("frm_LockBack");
            back->installEventFilter(&lockShows);
            return back;
        });
        SetFormFactory("frm_Login", [] {
            auto* login = new QWidget(nullptr, Qt::Window);
            login->setObjectName("frm_Login");
            return login;
        });
    }
    // Counts only Show events and returns false, so each event still reaches the backdrop itself.
    struct ShowCounter : QObject
    {
        int shows = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show) ++shows;
            return false;
        }
    } lockShows;

    // Builds the expected first call of the load from the current global filter bounds, passed
    // through Variant::toString just as StandInView logs them, so the check does not depend on how
    // numbers are written; with 9.5 and 24 it is "frm_Availability.ShowTimeBar(" +
    // Variant(9.5).toString() + "," + Variant(24).toString() + ")".
    QString availabilityLoad() const
    {
        return "frm_Availability.ShowTimeBar(" + Variant(globals().TimeFilterFrom).toString() + "," +
               Variant(globals().TimeFilterTo).toString() + ")";
    }
};

} // namespace

TEST_F(MainWindowTest, LoadEmbedsTheViewsShowsTheAvailabilityTabAndNamesTheVersion)
{
    // The bounds are set before start, because the load passes them to the availability view's
    // ShowTimeBar.
    globals().TimeFilterFrom = 9.5;
    globals().TimeFilterTo = 24;
    MainWindow& w = start();
    EXPECT_EQ(w.windowTitle(), "tablinor 1.1");
    EXPECT_EQ(w.size(), QSize(1024, 768));
    // 1 and 2 are the view and search-target numbers of the availability tab, the same pair the
    // tab test expects after clicking btn_Availability.
    EXPECT_EQ(globals().ActiveMainView, 1);
    EXPECT_EQ(globals().SearchTarget, 2);
    // The exact list shows that the load calls only the availability view, in this order; the
    // other two views are embedded but get no calls.
    EXPECT_EQ(calls, QStringList({availabilityLoad(), "frm_Availability.SetTimeFilter(false)",
                                  "frm_Availability.RefreshTimeBar"}));
    // Each view is a child of its container at the top-left corner, at its own size.
    const std::pair<const char*, const char*> embedded[] = {{"frm_Availability", "cont_Availability"},
                                                            {"frm_Reservations", "cont_Reservations"},
                                                            {"frm_Customers", "cont_Customers"}};
    for (const auto& [view, container] : embedded) {
        SCOPED_TRACE(view);
        QWidget* form = LoadedForm(view);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->parentWidget(), widget(container));
        EXPECT_FALSE(form->isWindow());
        EXPECT_EQ(form->geometry(), QRect(0, 0, 300, 200));
    }
    // The time-window buttons of both time-bar views show the "now" window.
    for (const char* view : {"frm_Availability", "frm_Reservations"}) {
        // StandInView creates this btn_SelectTime child itself; the main window gives it the
        // picture of pics().pic_TimeUser.
        auto* timeButton = LoadedForm(view)->findChild<ImageButton*>("btn_SelectTime");
        EXPECT_EQ(image(timeButton->Picture()), image(pics().pic_TimeUser()->Picture())) << view;
    }
    // The balloon tool tips are set up before the window's tips are handed to them.
    BalloonToolTip& tips = ToolTipBalloon();
    EXPECT_TRUE(tips.HasToolTip(button("btn_Quit")));
    EXPECT_EQ(tips.ToolText(button("btn_Quit")), "tablinor beenden");
    EXPECT_EQ(tips.MaxTipWidth(), 240);
    EXPECT_EQ(tips.DelayTime(2), 20000);
    EXPECT_EQ(tips.BackColor(), 0xA2CADDu);
    EXPECT_EQ(tips.ForeColor(), 0x292A33u);
    EXPECT_TRUE(widget("cont_Availability")->isVisible());
    EXPECT_FALSE(widget("cont_Reservations")->isVisible());
    EXPECT_FALSE(widget("cont_Customers")->isVisible());
    // The language's tab pictures, the active look on the first tab; the translated captions.
    EXPECT_FALSE(static_cast<PictureBox*>(widget("pic_Logo"))->Picture().isNull());
    // Pixmaps are compared through image(), which converts to ARGB32, so two pixmaps of different
    // formats compare by their pixels.
    EXPECT_EQ(image(button("btn_Availability")->Picture()), image(button("btn_Availability")->PictureActive()));
    EXPECT_EQ(image(button("btn_Reservation")->Picture()), image(button("btn_Reservation")->PictureNormal()));
    EXPECT_NE(image(button("btn_Reservation")->PictureActive()), image(button("btn_Reservation")->PictureNormal()));
    EXPECT_EQ(button("btn_Quit")->Caption(), "Beenden");
    // The frame lines of the framed window.
    const QList<QWidget*> lines = w.findChildren<QWidget*>("pic_Frame");
    // Three lines frame the area below the top 100 pixels: index 1 is the right edge at x 1023,
    // index 2 the bottom edge at y 767, and any other index the left edge at x 0.
    ASSERT_EQ(lines.size(), 3);
    for (QWidget* line : lines) {
        const int index = line->property("index").toInt();
        const QRect expected = index == 1   ? QRect(1023, 100, 1, 768)
                               : index == 2 ? QRect(0, 767, 1024, 1)
                                            : QRect(0, 100, 1, 768);
        EXPECT_EQ(line->geometry(), expected) << index;
    }
}

TEST_F(MainWindowTest, WithoutViewsTheContainersStayEmptyAndTheTabsStillSwitch)
{
    // Empty factories leave LoadedForm without these views, so the containers get no children and
    // tab switching must work on the containers alone.
    for (const char* name : {"frm_Availability", "frm_Reservations", "frm_Customers"})
        SetFormFactory(name, {});
    start();
    EXPECT_TRUE(widget("cont_Availability")->findChildren<QWidget*>().isEmpty());
    click(button("btn_Reservation"));
    EXPECT_EQ(globals().ActiveMainView, 2);
    EXPECT_TRUE(widget("cont_Reservations")->isVisible());
}

TEST_F(MainWindowTest, EachTabButtonShowsItsContainerAndRefreshesItsView)
{
    struct Case
    {
        const char* button;
        const char* container;
        int view;
        int searchTarget;
        QStringList calls;
    };
    // These bounds appear in the ShowTimeBar text of both time-bar views below.
    globals().TimeFilterFrom = 18;
    globals().TimeFilterTo = 22.5;
    start();
    const QString bar = "ShowTimeBar(" + Variant(18.0).toString() + "," + Variant(22.5).toString() + ")";
    // The cases start from the availability tab and go to reservations, customers and back, so
    // each click is a real switch; the customers tab gets view 3, search target 0 and no calls on
    // its view.
    const Case cases[] = {
        {"btn_Reservation",
         "cont_Reservations",
         2,
         1,
         {"frm_Reservations." + bar, "frm_Reservations.SetTimeFilter(false)", "frm_Reservations.RefreshTimeBar"}},
        {"btn_Customers", "cont_Customers", 3, 0, {}},
        {"btn_Availability",
         "cont_Availability",
         1,
         2,
         {"frm_Availability." + bar, "frm_Availability.SetTimeFilter(false)", "frm_Availability.RefreshTimeBar"}},
    };
    const char* const tabs[] = {"btn_Availability", "btn_Reservation", "btn_Customers"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared before each click, so only the calls of that click are compared.
        calls.clear();
        click(button(c.button));
        EXPECT_EQ(globals().ActiveMainView, c.view);
        EXPECT_EQ(globals().SearchTarget, c.searchTarget);
        EXPECT_EQ(calls, c.calls);
        for (const char* container : {"cont_Availability", "cont_Reservations", "cont_Customers"})
            EXPECT_EQ(widget(container)->isVisible(), qstrcmp(container, c.container) == 0) << container;
        for (const char* tab : tabs) {
            ImageButton* b = button(tab);
            // Only the clicked tab shows its active picture; the other two show their normal one.
            const QPixmap expected = qstrcmp(tab, c.button) == 0 ? b->PictureActive() : b->PictureNormal();
            EXPECT_EQ(image(b->Picture()), image(expected)) << tab;
        }
    }
    // Another number only sets the view number.
    calls.clear();
    // A number no tab uses changes only ActiveMainView; SearchTarget keeps the 2 of the last case,
    // the availability container stays visible and no view is called.
    window->ShowMainTab(7);
    EXPECT_EQ(globals().ActiveMainView, 7);
    EXPECT_EQ(globals().SearchTarget, 2);
    EXPECT_TRUE(widget("cont_Availability")->isVisible());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MainWindowTest, SearchAsksWithTheTabsTitleAndFiltersTheVisibleViewOnlyOnOK)
{
    struct Case
    {
        const char* tab;
        bool byKey;
        bool ok;
        QString title;
        QStringList calls;
    };
    const QString name = QString::fromUtf8("Müller");
    // The cases open the search both by F3 and by the search button and answer with OK and with
    // Cancel; the dialog's title follows the active tab.
    const Case cases[] = {
        {"btn_Availability", true, true, "TISCHE SUCHEN", {"frm_Availability.SetFilter(" + name + ",false)"}},
        {"btn_Reservation", false, true, "RESERVATIONEN SUCHEN", {"frm_Reservations.SetFilter(" + name + ",false)"}},
        {"btn_Customers", true, true, "KUNDEN SUCHEN", {"frm_Customers.SetFilter(" + name + ",false)"}},
        {"btn_Customers", false, false, "KUNDEN SUCHEN", {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.byKey ? " F3" : " click") + (c.ok ? " OK" : " Cancel"));
        // The tab is clicked first so that SearchTarget belongs to it, and the calls are cleared
        // afterwards so that the tab's own refresh calls are not counted.
        click(button(c.tab));
        calls.clear();
        QString title, message;
        // The answer runs while the dialog is shown modally; it reads both labels, types "Müller"
        // and presses OK or Cancel.
        test::ModalAnswer answer([&](QDialog* dialog) {
            title = dialog->findChild<QLabel*>("lbl_Title")->text();
            message = dialog->findChild<QLabel*>("lbl_Message")->text();
            QWidget* box = dialog->findChild<TextBox*>("tbx_Search")->editor();
            QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_M, QStringLiteral("M"), {});
            // The umlaut goes in as a key event carrying its text, so the filter text is checked
            // with a letter outside ASCII.
            QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_Udiaeresis, QString::fromUtf8("ü"), {});
            QTest::keyClicks(box, "ller");
            click(dialog->findChild<QWidget*>(c.ok ? "btn_OK" : "btn_Cancel"));
        });
        if (c.byKey)
            QTest::keyClick(window.get(), Qt::Key_F3);
        else
            click(button("btn_Search"));
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(message, "Bitte geben Sie einen oder mehrere Suchbegriffe ein.");
        // On OK only the view of the active tab is filtered, with clearSelected false; on Cancel
        // no view is called.
        EXPECT_EQ(calls, c.calls);
    }
    // An unknown search target asks nothing.
    globals().SearchTarget = 5;
    // No tab sets SearchTarget 5; the key handler called directly opens no dialog, since no
    // ModalAnswer is armed, and filters no view.
    window->Form_KeyDown(114, 0);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MainWindowTest, WithoutUserManagementTheAdministrationButtonTakesTheLockButtonsPlace)
{
    // The lock screen is registered so that any showing of the backdrop would be counted.
    registerLockScreen();
    globals().UseUserManagement = false;
    start();
    // Lets posted events run, so a login shown after the load would still be caught.
    QTest::qWait(0);
    ImageButton* settings = button("btn_Settings");
    ImageButton* lock = button("btn_Lock");
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(settings->isVisible());
    // The administration button takes over the hidden lock button's exact geometry.
    EXPECT_EQ(settings->geometry(), lock->geometry());
    EXPECT_EQ(lockShows.shows, 0);
}

TEST_F(MainWindowTest, WithUserManagementTheLoginComesAfterTheFadeInAndTheLockButtonShowsItAgain)
{
    registerLockScreen();
    globals().UseUserManagement = true;
    start();
    // By the time start returns the window has faded in, and the backdrop has been shown exactly
    // once, as a child of the main window.
    EXPECT_EQ(lockShows.shows, 1);
    QWidget* back = LoadedForm("frm_LockBack");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->parentWidget(), window.get());
    EXPECT_EQ(LoadedForm("frm_Login")->property("OKOnly"), QVariant(false));
    // The administration button waits for an administrator's login.
    EXPECT_FALSE(button("btn_Settings")->isVisible());
    // While hidden, the administration button sits at x 0 instead of in the lock button's place.
    EXPECT_EQ(button("btn_Settings")->x(), 0);
    EXPECT_TRUE(button("btn_Lock")->isVisible());

    // The backdrop is hidden first so that the lock button's showing is a new Show event and is
    // counted.
    back->hide();
    click(button("btn_Lock"));
    EXPECT_EQ(lockShows.shows, 2);
    EXPECT_EQ(LoadedForm("frm_Login")->property("OKOnly"), QVariant(true));
}

TEST_F(MainWindowTest, LockAndAdministrationDoNothingWithoutTheirForms)
{
    globals().UseUserManagement = true;
    start();
    // The administration button is hidden under user management, so it is shown by hand to be
    // clickable; without the lock or administration forms both clicks must leave the window open.
    button("btn_Settings")->show();
    click(button("btn_Lock"));
    click(button("btn_Settings"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, TheAdministrationMenuOpensModal)
{
    bool modal = false;
    // The menu is a QDialog, and the ModalAnswer sees it only if it is opened modally; rejecting
    // it ends the modal run so the click returns.
    SetFormFactory("frm_SettingSelect", [] {
        auto* menu = new QDialog;
        menu->setObjectName("frm_SettingSelect");
        return menu;
    });
    start();
    test::ModalAnswer answer([&](QDialog* dialog) {
        modal = dialog->objectName() == "frm_SettingSelect";
        dialog->reject();
    });
    click(button("btn_Settings"));
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(modal);
}

TEST_F(MainWindowTest, TheLoadSetsHideWizardInMemoryAndInTheSettingsRow)
{
    // HideWizard is stored as false and reloaded, so the load's change to true is visible both in
    // globals and in the settings row.
    SetSettingValue("HideWizard", Variant(false));
    LoadSettings();
    ASSERT_FALSE(globals().HideWizard);
    start();
    EXPECT_TRUE(globals().HideWizard);
    EXPECT_TRUE(GetSettingValue("HideWizard").toBool());
}

TEST_F(MainWindowTest, LoadGFXsKeepsEveryPictureWhoseFileIsMissing)
{
    start();
    ImageButton* availability = button("btn_Availability");
    auto* logo = static_cast<PictureBox*>(widget("pic_Logo"));
    const QImage activeBefore = image(availability->PictureActive());
    const QImage logoBefore = image(logo->Picture());
    const QImage customersBefore = image(button("btn_Customers")->PictureNormal());

    // A language with only a normal picture of the availability tab (here: the customers' picture).
    QDir().mkpath(folder.path("Language/Test"));
    // The test language's availability.jpg is the Deutsch customer.jpg, so the new normal picture
    // has the same pixels as the customers tab's normal picture; every file the folder lacks
    // leaves its picture as it was.
    QFile::copy(folder.path("Language/Deutsch/customer.jpg"), folder.path("Language/Test/availability.jpg"));
    language().LanguageName = "Test";
    window->LoadGFXs();
    EXPECT_EQ(image(availability->Picture()), customersBefore);
    EXPECT_EQ(image(availability->PictureNormal()), customersBefore);
    EXPECT_EQ(image(availability->PictureActive()), activeBefore);
    EXPECT_EQ(image(logo->Picture()), logoBefore);

    // No folder at all: nothing changes and no message shows.
    language().LanguageName = "Nirgends";
    // A language folder that does not exist changes no picture.
    window->LoadGFXs();
    EXPECT_EQ(image(availability->PictureNormal()), customersBefore);
    EXPECT_EQ(image(logo->Picture()), logoBefore);
}

TEST_F(MainWindowTest, DraggingTheLogoMovesTheFramedWindowOnly)
{
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "framed");
        // Each pass sets the mode before start and destroys the window at its end, so the second
        // pass loads a fresh window in full screen.
        globals().UseFullscreen = fullScreen;
        start();
        QWidget* logo = widget("pic_Logo");
        EXPECT_EQ(logo->cursor().shape(), fullScreen ? Qt::ArrowCursor : Qt::SizeAllCursor);
        const QPoint before = window->pos();
        const QPoint at = logo->mapToGlobal(QPoint(20, 20));
        // The press, move and release go straight to the logo with global positions 40 x 30 apart;
        // the framed window moves by exactly that offset, while the full-screen window stays put.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(logo, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 50), QPointF(at + QPoint(40, 30)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(logo, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 50), QPointF(at + QPoint(40, 30)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(logo, &release);
        EXPECT_EQ(window->pos(), fullScreen ? before : before + QPoint(40, 30));
        window.reset();
    }
}
