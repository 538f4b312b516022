#pragma once

#include <QString>

class QObject;

namespace tbn {

// The program's message dialogs, shown through the message service (Services.h).
void ShowError(const QString& title, const QString& message, QObject* owner = nullptr);
void ShowInfo(const QString& title, const QString& message, QObject* owner = nullptr);
// 6 for OK, 2 for Cancel; with skip no dialog is shown and defaultResult is returned (7 unless given,
// which callers read as no).
int AskQuestion(const QString& title, const QString& message, QObject* owner = nullptr, bool skip = false,
                int defaultResult = 7);

// Lets pending window messages run once.
void DoEvents();

} // namespace tbn
