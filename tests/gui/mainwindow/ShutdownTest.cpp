// Quitting, closing the window, the one shutdown procedure and the full-screen display mode.
#include "MainWindowFixture.h"
#include "controls/DesktopTransparency.h"
#include "platform/Recordset.h"

#include <QFileInfo>

#include <optional>

using namespace tbn;

namespace {

// Adds an auto-delete rule and two reservations to the database of the shared fixture.
class Shutdown : public test::MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Reservations are deleted 7 days after their end; one is older, one is recent.
        Connection& conn = globals().DBConnection;
        // Rule 2 deletes reservations 7 days after their end; it is linked in the settings row,
        // and the settings are loaded again so the program uses it.
        conn.Execute("INSERT INTO tbl_ResvAutoDelete (ResvAutoDeleteID, DeleteText, Days) VALUES (2, 'x', 7)");
        conn.Execute("UPDATE tbl_Settings SET ResvAutoDeleteFX=2");
        // Reservation 1 ended in 2001, far more than 7 days ago; reservation 2 ends in 2099, so
        // every shutdown must leave only reservation 2.
        conn.Execute("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID) "
                     "VALUES (1, -1, '2001-05-01 18:00:00', '2001-05-01 20:00:00', 0)");
        conn.Execute("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID) "
                     "VALUES (2, -1, '2099-05-01 18:00:00', '2099-05-01 20:00:00', 0)");
        LoadSettings();
    }

    QList<int> reservationsLeft() const
    {
        // A connection of its own on the database file, because by the end the program's
        // connection is closed.
        Connection conn;
        conn.Open(folder.databasePath());
        Recordset rs;
        rs.Open("SELECT ReservationID FROM tbl_Reservations ORDER BY ReservationID", conn);
        QList<int> ids;
        for (; !rs.Eof(); rs.MoveNext())
            ids << rs["ReservationID"].Value().toLong();
        return ids;
    }

    // What every end of the program leaves.
    void expectShutDown(const QPointer<QWidget>& view, const test::HidingForm& editor)
    {
        EXPECT_TRUE(globals().AppClosing);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(editor.closedForReal);
        ASSERT_TRUE(view);
        EXPECT_TRUE(static_cast<test::StandInView*>(view.data())->closed) << "the tab view was not unloaded";
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(globals().DBConnection.State(), 0);
        // After shutdown the data_bak.mdb backup exists and the data_tmp.mdb working copy is gone.
        EXPECT_TRUE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
        EXPECT_FALSE(QFileInfo::exists(folder.path("Data/data_tmp.mdb")));
        EXPECT_EQ(reservationsLeft(), QList<int>({2}));
    }
};

} // namespace

TEST_F(Shutdown, QuitAnsweredWithCancelChangesNothing)
{
    start();
    // The scripted answer is the cancel of the test's name: exactly one question with this title
    // and text is shown, and the window, the connection and the data stay as they were.
    messages.expect(test::FakeMessages::Question, 2);
    click(button("btn_Quit"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "tablinor beenden");
    EXPECT_EQ(messages.shown()[0].message, "Möchten Sie tablinor wirklich beenden?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(globals().AppClosing);
    EXPECT_EQ(globals().DBConnection.State(), 1);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
}

TEST_F(Shutdown, QuitWhileTheFirstRunChainIsActiveDoesNothing)
{
    start();
    // HideWizard false stands for an active first-run chain; even with an answer scripted, the
    // quit leaves the window open and does not exit.
    globals().HideWizard = false;
    messages.expect(test::FakeMessages::Question, 6);
    click(button("btn_Quit"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(exits, 0);
}

namespace {

// The quit button answered with OK, and the window's close (which asks nothing).
class ShutdownWay : public Shutdown, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(ShutdownWay, EndsTheProgramOnce)
{
    // True quits by the button with a scripted answer, false closes the window directly; both must
    // end the program in the same way.
    const bool byQuit = GetParam();
    start();
    const QPointer<QWidget> view = LoadedForm("frm_Reservations");
    ASSERT_TRUE(view);
    // Named like the real editor; it is shown and closed once, so it is only hidden, and the
    // shutdown must then close it for real.
    test::HidingForm editor("frm_EditorReservation");
    editor.show();
    editor.close(); // an editor closed by the user only hides
    ASSERT_FALSE(editor.closedForReal);
    if (byQuit) {
        messages.expect(test::FakeMessages::Question, 6);
        click(button("btn_Quit"));
    } else {
        EXPECT_TRUE(window->close());
    }
    expectShutDown(view, editor);
    // A later close, or a second call, runs nothing again.
    window->show();
    window->close();
    window->CloseTBN();
    EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(QuitOrClose, ShutdownWay, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "QuitWithOK" : "WindowClosed");
                         });

TEST_F(Shutdown, ACloseDuringTheFadeOutDoesNothing)
{
    // The transparency override makes the window fade out, and FormFadeTime 60 gives the fade a
    // length during which the timer can fire.
    setDesktopTransparencyOverride(true);
    start();
    globals().FormFadeTime = 60;
    const QPointer<QWidget> view = LoadedForm("frm_Customers");
    test::HidingForm editor("frm_EditorCustomer");
    int closesDuringFade = 0;
    QTimer closer;
    closer.setInterval(5);
    // Every 5 ms, while AppClosing is set but the exit hook has not run yet, which is the time of
    // the fade, the window is closed again.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (exits == 0 && globals().AppClosing) {
            ++closesDuringFade;
            window->close();
        }
    });
    closer.start();
    window->CloseTBN();
    closer.stop();
    setDesktopTransparencyOverride(std::nullopt);
    // At least one close fell into the fade, and expectShutDown shows that none of them changed
    // the single shutdown.
    EXPECT_GT(closesDuringFade, 0);
    expectShutDown(view, editor);
}

TEST_F(Shutdown, FullScreenSwitchesTheDisplayAtLoadAndRestoresItAtTheEnd)
{
    struct Case
    {
        const char* name;
        bool fullScreen;
        bool readable;
        QStringList atLoad;
        QStringList atEnd;
        QString deskSave; // the arguments the desktop tool was started with, by the end
    };
    const Case cases[] = {
        {"full screen", true, true, {"switch 1024x768"}, {"switch 1024x768", "restore 1920x1080"}, "/s /r"},
        {"framed", false, true, {}, {}, ""},
        {"full screen, mode unreadable", true, false, {}, {}, "/s"},
    };
    // The desktop tool notes its arguments.
    const QString deskLog = folder.path("desk.log");
    folder.writeFile("Tools/DeskSave",
                     QStringLiteral("#!/bin/sh\nprintf '%s ' \"$1\" >> '%1'\n").arg(deskLog).toUtf8());
    QFile::setPermissions(folder.path("Tools/DeskSave"), QFile::ReadOwner | QFile::ExeOwner);
    auto deskSave = [&] {
        QFile f(deskLog);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(deskLog);
        // A fresh fake display for each case, so its call list starts empty and its readability
        // can be set per case.
        test::FakeDisplayModes display;
        display.readable = c.readable;
        globals().UseFullscreen = c.fullScreen;
        // The previous case's CloseTBN set AppClosing and closed the connection, so both are reset
        // before the next start.
        globals().AppClosing = false;
        if (globals().DBConnection.State() == 0) globals().DBConnection.Open(folder.databasePath());
        exits = 0;
        start();
        EXPECT_EQ(display.calls(), c.atLoad);
        EXPECT_EQ(window->ResolutionChanged(), !c.atLoad.isEmpty());
        EXPECT_EQ(window->StartScreenWidth(), c.readable ? 1920 : 0);
        EXPECT_EQ(window->StartScreenHeight(), c.readable ? 1080 : 0);
        EXPECT_EQ(window->isFullScreen(), c.fullScreen);
        auto* shadow = window->findChild<Shadow*>("ucShadow1");
        EXPECT_EQ(shadow->Visible(), !c.fullScreen);
        window->CloseTBN();
        EXPECT_EQ(display.calls(), c.atEnd);
        EXPECT_EQ(exits, 1);
        window.reset();
        // Destroying the window after CloseTBN must not restore the display a second time.
        EXPECT_EQ(display.calls(), c.atEnd) << "restored twice";
        // The log is waited for, as the tool may finish after CloseTBN returns; with an unreadable
        // mode the tool still gets only "/s".
        if (!c.deskSave.isEmpty()) EXPECT_TRUE(QTest::qWaitFor([&] { return deskSave() == c.deskSave; }));
        EXPECT_EQ(deskSave(), c.deskSave);
    }
}

TEST_F(Shutdown, AWindowThatGoesWithoutTheShutdownStillRestoresTheDisplay)
{
    // The window is destroyed without CloseTBN, and its destruction alone must still switch the
    // display back.
    globals().UseFullscreen = true;
    start();
    const QWidget* area = widget("cont_Availability")->parentWidget();
    EXPECT_EQ(area->geometry().size(), QSize(1024, 768));
    window.reset();
    EXPECT_EQ(displays.calls(), QStringList({"switch 1024x768", "restore 1920x1080"}));
}
