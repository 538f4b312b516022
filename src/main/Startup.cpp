#include "Startup.h"

#include "AvailabilityView.h"
#include "LockBack.h"
#include "MainWindow.h"
#include "PickerForms.h"
#include "core/Globals.h"
#include "data/Availability.h"
#include "data/StartupShutdown.h"
#include "dialogs/DialogMessageService.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/DisplayMode.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/gui/QtBusyPointer.h"
#include "platform/gui/QtDisplayModes.h"
#include "platform/gui/QtDocumentOpener.h"
#include "platform/gui/QtServices.h"
#include "platform/gui/QtSounds.h"

#include <QApplication>

#include <exception>

namespace tbn {

int Main(QApplication& app)
{
    InstallQtBusyPointer();
    // The program's own message dialog; the start-up database errors keep the standard box (showCritical).
    static DialogMessageService messages;
    static QtFileDialogService fileDialogs;
    static QtDisplayModes displays;
    static QtDocumentOpener documents;
    Services::instance().setMessages(&messages);
    Services::instance().setFileDialogs(&fileDialogs);
    Services::instance().setDocumentOpener(&documents);
    setDisplayModes(&displays);
    // The sound effects belong to the application's lifetime: they go before the application does.
    const auto sounds = std::make_unique<QtSoundService>();
    Services::instance().setSounds(sounds.get());
    int code = 1;
    if (const std::unique_ptr<QWidget> window = StartProgram()) {
        code = app.exec();
        // When the loop ended without the main window's shutdown (nothing to do otherwise).
        ShutdownDatabase();
        UnloadSharedForms();
    }
    Services::instance().setSounds(nullptr);
    return code;
}

std::unique_ptr<QWidget> StartProgram()
{
    GlobalState& g = globals();
    ClearClosedDayCaches();
    g.WorkingDate = oledate::today();
    g.AppClosing = false;
    g.IniFilePath = paths::inProgramFolder(QStringLiteral("Data/tablinor.ini"));
    if (!OpenDatabase() || !StartDatabase()) return nullptr;
    try {
        g.CurrentUserName = GetText(6);
        RegisterPickerForms();
        RegisterLoginForms();
        RegisterAvailabilityForm();
        auto window = std::make_unique<MainWindow>();
        window->show();
        return window;
    } catch (const std::exception& e) {
        // No error leaves the start: it is said once, and the program ends (without the shutdown's work).
        const auto* error = dynamic_cast<const Error*>(&e);
        Services::instance().messages().showCritical(
            QStringLiteral("Fehler"), QStringLiteral("tablinor kann nicht gestartet werden:\r\n\r\n") +
                                          (error ? error->description() : QString::fromLocal8Bit(e.what())));
        g.DBConnection.Close();
        return nullptr;
    }
}

} // namespace tbn
