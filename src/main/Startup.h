#pragma once

#include <memory>

class QApplication;
class QWidget;

namespace tbn {

// The process's start: installs the message service (the program's message dialog) and the file dialog
// service, runs StartProgram and then the event loop. Returns the process's exit code: non-zero when the
// program could not start (no database, no language file).
int Main(QApplication& app);

// The start procedure without the event loop: empty closed-day caches, the working date today, the ini
// file path, the database opened (OpenDatabase) and initialised in the current language (StartDatabase: a
// database that cannot be written ends the program unchanged; another error inside the initialisation ends it
// there and the start goes on), the default user name (language text 6), and the main window shown. Null when
// the program must end: the message saying why has been shown once and the database is closed. No error
// leaves it.
std::unique_ptr<QWidget> StartProgram();

} // namespace tbn
