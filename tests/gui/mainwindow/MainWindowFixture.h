#pragma once

#include "FakeDisplayModes.h"
#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "core/Globals.h"
#include "data/Settings.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "main/TabView.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tbn::test {

// A tab view that records what the main window calls on it ("frm_Availability.SetFilter(Müller,false)").
class StandInView : public QWidget, public TabView
{
public:
    StandInView(const QString& name, QStringList& calls) : m_calls(calls)
    {
        setObjectName(name);
        resize(300, 200);
        auto* timeButton = new ImageButton(this);
        timeButton->setObjectName(QStringLiteral("btn_SelectTime"));
    }
    void ShowTimeBar(const Variant& from, const Variant& to) override
    {
        log(QStringLiteral("ShowTimeBar(%1,%2)").arg(from.toString(), to.toString()));
    }
    void SetTimeFilter(bool clearSelected) override
    {
        log(QStringLiteral("SetTimeFilter(%1)").arg(clearSelected ? "true" : "false"));
    }
    void RefreshTimeBar() override { log(QStringLiteral("RefreshTimeBar")); }
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closed = true;
        event->accept();
    }

public:
    void SetFilter(const Variant& text, bool clearSelected) override
    {
        log(QStringLiteral("SetFilter(%1,%2)").arg(text.toString(), clearSelected ? "true" : "false"));
    }

private:
    void log(const QString& call) { m_calls << objectName() + QLatin1Char('.') + call; }
    QStringList& m_calls;
};

// A form that only hides itself on close while the program is not closing, as the editors do.
class HidingForm : public QWidget
{
public:
    explicit HidingForm(const QString& name) : QWidget(nullptr, Qt::Window) { setObjectName(name); }
    bool closedForReal = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!globals().AppClosing) {
            event->ignore();
            hide();
            return;
        }
        closedForReal = true;
        event->accept();
    }
};

// A program folder with the delivered language file, the program's pictures and the language pictures of
// the build, the settings loaded from a fresh database, a fake display (1920 x 1080), scripted messages,
// stand-in tab views and an exit hook that counts.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        linkProgramPictures(folder);
        linkLanguagePictures(folder);
        copyLanguageFile(folder);
        LoadSettings();
        MainWindow::setExitHook([this] { ++exits; });
        for (const char* name : {"frm_Availability", "frm_Reservations", "frm_Customers"})
            SetFormFactory(QLatin1String(name), [this, name] { return new StandInView(QLatin1String(name), calls); });
    }
    void TearDown() override
    {
        window.reset();
        UnloadSharedForms();
        MainWindow::setExitHook({});
        unloadPictures();
    }

    // Makes the main window and shows it, as the start does; waits until it has faded in.
    MainWindow& start()
    {
        window = std::make_unique<MainWindow>();
        EXPECT_TRUE(showFadedIn(window.get()));
        return *window;
    }

    ImageButton* button(const char* name) const { return window->findChild<ImageButton*>(QLatin1String(name)); }
    QWidget* widget(const char* name) const { return window->findChild<QWidget*>(QLatin1String(name)); }
    static void click(QWidget* w) { clickNearCorner(w); }
    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

    TempProgramFolder folder;
    FakeMessages messages;
    FakeDisplayModes displays;
    QStringList calls;
    int exits = 0;
    std::unique_ptr<MainWindow> window;
};

} // namespace tbn::test
