#pragma once

#include "platform/gui/QtServices.h"

namespace tbn {

// The program's message service: errors, notices and questions in the program's own message dialog
// (MessageDialog), a new one for each message. ShowError and ShowInfo show it without an owner window,
// AskQuestion over the owner when that is a widget. The database errors and the question about a missing
// database at start-up, which come before the language and the settings, keep the platform's standard
// message box (showCritical, askChoice).
class DialogMessageService : public QtMessageService
{
public:
    void showError(const QString& title, const QString& message, QObject* owner) override;
    void showInfo(const QString& title, const QString& message, QObject* owner) override;
    int askQuestion(const QString& title, const QString& message, QObject* owner) override;
};

} // namespace tbn
