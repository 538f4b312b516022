#include "Application.h"

#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <exception>

namespace tbn {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        showEscapedError(e.description());
    } catch (const std::exception& e) {
        showEscapedError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showEscapedError(QString());
    }
    return false;
}

void Application::showEscapedError(const QString& description)
{
    // A handler that fails again while its error is on screen (a paint handler, say) would stack one dialog on
    // another without end: only the first is shown.
    if (m_showing) return;
    m_showing = true;
    try {
        ShowError(GetText(30), description);
    } catch (...) {
    }
    m_showing = false;
}

} // namespace tbn
