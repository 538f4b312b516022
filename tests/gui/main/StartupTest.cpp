#include "DatabaseFaults.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "data/Schema.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "main/Startup.h"
#include "platform/DisplayMode.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace tbn;

namespace {

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.writeFile("language/Deutsch.language", "dbtext.1=Alle R\xe4ume\r\ndbtext.2=Kein Raum\r\n"
                                                      "dbtext.6=Administrator\r\ndbtext.30=Fehler\r\n");
        folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\n"
                                              "Password=Wexqo\r\n");
    }
    void TearDown() override
    {
        Services::instance().setMessages(nullptr);
        Services::instance().setFileDialogs(nullptr);
    }
    // The rows of a table in the database file, read with a connection of its own.
    int count(const QString& file, const QString& table)
    {
        Connection conn;
        conn.Open(file);
        Recordset rs;
        rs.Open("SELECT Count(*) AS n FROM " + table, conn);
        return rs["n"].Value().toLong();
    }
    test::TempProgramFolder folder{false};
};

} // namespace

TEST_F(Startup, OpensTheDatabaseInitialisesItAndShowsTheMainWindow)
{
    globals().AppClosing = true;
    std::unique_ptr<QWidget> window = StartProgram();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), "frm_Main");
    EXPECT_TRUE(qobject_cast<MainWindow*>(window.get()));
    EXPECT_EQ(window->windowTitle(), "tablinor 1.1");
    EXPECT_TRUE(window->isVisible());
    const GlobalState& g = globals();
    EXPECT_EQ(g.DBConnection.State(), 1);
    EXPECT_EQ(g.IniFilePath, folder.path("Data/tablinor.ini"));
    EXPECT_EQ(g.DatabasePath, folder.databasePath());
    EXPECT_EQ(g.WorkingDate, oledate::today());
    EXPECT_FALSE(g.AppClosing);
    EXPECT_EQ(g.CurrentUserName, "Administrator");
    EXPECT_EQ(g.CurrentVenueText, "Kein Raum");
    EXPECT_EQ(language().LanguageName, "Deutsch");
    EXPECT_EQ(g.FormFadeTime, 250);
}

TEST_F(Startup, ClosingTheMainWindowEndsTheDataSide)
{
    std::unique_ptr<QWidget> window = StartProgram();
    ASSERT_TRUE(window);
    window->close();
    EXPECT_TRUE(globals().AppClosing);
    EXPECT_EQ(globals().DBConnection.State(), 0);
    ASSERT_TRUE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/data_tmp.mdb")));
    EXPECT_EQ(count(folder.databasePath(), "tbl_OpenHours"), 7);
    EXPECT_EQ(count(folder.databasePath(), "tbl_Durations"), 13);
}

TEST_F(Startup, WithoutADatabaseTheProgramEndsAndNothingIsCreated)
{
    QFile::remove(folder.databasePath());
    const QStringList before = test::folderListing(folder.path());
    const QList<QWidget*> windowsBefore = QApplication::topLevelWidgets();
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Critical);
    EXPECT_FALSE(StartProgram());
    EXPECT_EQ(messages.shown().at(0).title, "Datenbank nicht gefunden");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore.size());
    EXPECT_EQ(test::folderListing(folder.path()), before);
}

TEST_F(Startup, WithoutTheLanguageFileTheProgramEnds)
{
    QFile::remove(folder.path("language/Deutsch.language"));
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Error);
    EXPECT_FALSE(StartProgram());
    EXPECT_EQ(messages.shown().at(0).message, "Keine Sprachdatei gefunden!\r\n\r\nBitte Installieren Sie tablinor erneut.");
    EXPECT_EQ(globals().DBConnection.State(), 0);
}

TEST_F(Startup, AnErrorInsideTheInitialisationStillOpensTheMainWindowWithTimeSettingsItCanShow)
{
    {
        Connection conn;
        conn.Open(folder.databasePath());
        conn.Execute("DELETE FROM tbl_Settings");
    }
    test::FakeMessages messages; // the settings were not read: the screens still show, without an error
    std::unique_ptr<QWidget> window = StartProgram();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(globals().DBConnection.State(), 1);
    EXPECT_DOUBLE_EQ(globals().TimeGridHours, 0.25);
    EXPECT_DOUBLE_EQ(globals().DefaultDurationHours, 0.5);
    // the reservations list lays out its time window on the grid
    qobject_cast<MainWindow*>(window.get())->ShowMainTab(2);
    EXPECT_GT(globals().TimeFilterTo, globals().TimeFilterFrom);
}

TEST_F(Startup, ADatabaseThatCannotBeWrittenIsSaidOnceAndTheProgramEndsLeavingItAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        QString cause;
    };
    const QString path = folder.databasePath();
    std::unique_ptr<test::OtherWorkstation> other;
    test::BusyPointerLog pointer;
    const std::vector<Case> cases = {
        {"read-only", [&] { test::makeReadOnlyDatabase(path); },
         "Die Datei, ihr Ordner oder der Datenträger ist schreibgeschützt, oder es fehlt das Recht, dort zu "
         "schreiben."},
        {"held by another workstation past the wait",
         [&] {
             other = std::make_unique<test::OtherWorkstation>(path);
             other->run("BEGIN IMMEDIATE");
             other->run("DELETE FROM tbl_Prefs");
             // the minute's wait runs out the moment it begins
             pointer.onShow = [] { globals().DBConnection.CommandTimeout = 0; };
         },
         "Ein anderer Arbeitsplatz hält sie gesperrt, auch nach der Wartezeit noch."},
    };
    const QByteArray original = test::fileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeFile("Data/data.mdb", original);
        c.setUp();
        const QByteArray before = test::fileBytes(path);
        const QStringList listing = test::folderListing(folder.path());
        const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
        test::FakeMessages messages;
        messages.expect(test::FakeMessages::Critical);
        EXPECT_FALSE(StartProgram());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Datenbankfehler");
        EXPECT_TRUE(messages.shown()[0].message.startsWith("Die Datenbank '" + path +
                                                           "' kann nicht geändert werden: " + c.cause))
            << messages.shown()[0].message.toStdString();
        EXPECT_EQ(globals().DBConnection.State(), 0);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
        EXPECT_EQ(test::fileBytes(path), before);
        EXPECT_EQ(test::folderListing(folder.path()), listing);
    }
}

TEST_F(Startup, AnErrorWhileTheMainWindowIsMadeIsSaidOnceAndTheProgramEnds)
{
    // A failure the start does not expect, from below the main window.
    struct FailingDisplay : DisplayModeService
    {
        bool readMode(DisplayMode&) override { raise(err::FileIo, "Die Anzeige antwortet nicht."); }
        bool switchMode(const DisplayMode&) override { return false; }
        bool restoreMode(const DisplayMode&) override { return false; }
    } display;
    setDisplayModes(&display);
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Critical);
    std::unique_ptr<QWidget> window;
    EXPECT_NO_THROW(window = StartProgram());
    setDisplayModes(nullptr);
    EXPECT_FALSE(window);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_EQ(messages.shown()[0].message, "tablinor kann nicht gestartet werden:\r\n\r\nDie Anzeige antwortet nicht.");
    EXPECT_EQ(globals().DBConnection.State(), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frm_Main" && w->isVisible());
}

namespace {

// Answers the first modal dialog that shows: its title and text, a picture of it, then OK.
struct ModalWatcher
{
    QString title, text;
    QTimer timer;
    explicit ModalWatcher(const QString& picture)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, picture] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer.stop();
            title = box->windowTitle();
            text = box->text();
            if (!picture.isEmpty()) box->grab().save(picture);
            box->button(QMessageBox::Ok)->click();
        });
        timer.start();
    }
};

} // namespace

TEST_F(Startup, MainShowsTheStandardCriticalMessageAndEndsWithAnErrorCode)
{
    QFile::remove(folder.databasePath());
    ModalWatcher watcher(qEnvironmentVariable("TBN_PICTURES_DIR").isEmpty()
                             ? QString()
                             : qEnvironmentVariable("TBN_PICTURES_DIR") + "/critical.png");
    EXPECT_EQ(Main(*qApp), 1);
    EXPECT_EQ(watcher.title, "Datenbank nicht gefunden");
    EXPECT_EQ(watcher.text, "Die Datenbank 'data.mdb' konnte nicht gefunden werden!\r\n\r\nBitte Installieren Sie tablinor erneut.");

    folder.writeFile("Data/data.mdb", "Dies ist keine Datenbank, sondern ein Text, der lang genug ist.");
    ModalWatcher second((QString()));
    EXPECT_EQ(Main(*qApp), 1);
    EXPECT_EQ(second.title, "Datenbankfehler");
    EXPECT_EQ(second.text, "Fehler beim Öffnen der Datenbank!\r\n\r\nDie Datei '" + folder.databasePath() +
                               "' ist beschädigt oder keine Datenbank.\r\n\r\nBitte ersetzen Sie sie durch eine "
                               "unbeschädigte Kopie der Datenbank.");

    // A database that cannot be written: one box, and the program ends.
    QFile::remove(folder.databasePath());
    CreateDatabase(folder.databasePath());
    test::makeReadOnlyDatabase(folder.databasePath());
    ModalWatcher third(qEnvironmentVariable("TBN_PICTURES_DIR").isEmpty()
                           ? QString()
                           : qEnvironmentVariable("TBN_PICTURES_DIR") + "/critical-readonly.png");
    EXPECT_EQ(Main(*qApp), 1);
    EXPECT_EQ(third.title, "Datenbankfehler");
    EXPECT_TRUE(third.text.startsWith("Die Datenbank '" + folder.databasePath() + "' kann nicht geändert werden"));
}

TEST_F(Startup, MainRunsUntilTheMainWindowIsClosed)
{
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm_Main" && w->isVisible()) {
                closer.stop();
                const QString pictures = qEnvironmentVariable("TBN_PICTURES_DIR");
                if (!pictures.isEmpty()) w->grab().save(pictures + "/frm_Main.png");
                w->close();
            }
    });
    closer.start();
    EXPECT_EQ(Main(*qApp), 0);
    EXPECT_TRUE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
    EXPECT_EQ(globals().DBConnection.State(), 0);
}

TEST_F(Startup, ANamedDatabaseThatIsNotThereIsAskedAboutInTheStandardBoxBeforeAnotherIsUsed)
{
    const QString named = folder.path("Server/data.mdb");
    folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=" + named.toUtf8() +
                                              "\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\nPassword=Wexqo\r\n");
    const QString pictures = qEnvironmentVariable("TBN_PICTURES_DIR");
    const struct
    {
        const char* what;
        QString button; // clicked; Escape when empty
        int code;       // of Main
    } cases[] = {{"Beenden", "Beenden", 1},
                 {"Escape", "", 1},
                 {"Programmordner-Datenbank verwenden", "Programmordner-Datenbank verwenden", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct
        {
            QString title, text;
            QStringList buttons; // from left to right
            bool warning = false, owned = true, mainWindow = false;
        } seen;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frm_Main" && w->isVisible()) {
                    seen.mainWindow = true;
                    w->close();
                    return;
                }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !seen.title.isEmpty()) return;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.warning = box->icon() == QMessageBox::Warning;
            seen.owned = box->parentWidget() != nullptr;
            QList<QAbstractButton*> buttons = box->buttons();
            std::sort(buttons.begin(), buttons.end(),
                      [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
            for (QAbstractButton* b : buttons)
                seen.buttons << b->text();
            if (!pictures.isEmpty()) box->grab().save(pictures + "/fallback-question.png");
            for (QAbstractButton* b : buttons)
                if (b->text() == c.button) return b->click();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watcher.start();
        // An earlier run's main window, closed as the last window, left its quit for the next event loop: the
        // box's own would take it and close at once.
        QCoreApplication::removePostedEvents(nullptr, QEvent::Quit);
        EXPECT_EQ(Main(*qApp), c.code);
        EXPECT_EQ(seen.title, "Datenbank nicht gefunden");
        EXPECT_TRUE(seen.text.contains(named)) << seen.text.toStdString();
        EXPECT_TRUE(seen.text.contains(folder.databasePath())) << seen.text.toStdString();
        EXPECT_TRUE(seen.warning);
        EXPECT_FALSE(seen.owned);
        EXPECT_EQ(seen.buttons, QStringList({"Erneut versuchen", "Programmordner-Datenbank verwenden", "Beenden"}));
        EXPECT_EQ(seen.mainWindow, c.code == 0);
        EXPECT_EQ(globals().DBConnection.State(), 0);
    }
}
