#include "Messages.h"

#include "Services.h"

#include <QCoreApplication>

namespace tbn {

void ShowError(const QString& title, const QString& message, QObject* owner)
{
    Services::instance().messages().showError(title, message, owner);
}

void ShowInfo(const QString& title, const QString& message, QObject* owner)
{
    Services::instance().messages().showInfo(title, message, owner);
}

int AskQuestion(const QString& title, const QString& message, QObject* owner, bool skip, int defaultResult)
{
    if (skip) return defaultResult;
    return Services::instance().messages().askQuestion(title, message, owner);
}

void DoEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

} // namespace tbn
