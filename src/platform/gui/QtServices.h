#pragma once

#include "platform/Services.h"

namespace tbn {

// The services with Qt's standard dialogs. The program's own message dialog replaces QtMessageService
// where it is available.
class QtMessageService : public MessageService
{
public:
    void showError(const QString& title, const QString& message, QObject* owner) override;
    void showInfo(const QString& title, const QString& message, QObject* owner) override;
    int askQuestion(const QString& title, const QString& message, QObject* owner) override;
    void showCritical(const QString& title, const QString& message) override;
    int askChoice(const QString& title, const QString& message, const QStringList& buttons) override;
};

class QtFileDialogService : public FileDialogService
{
public:
    bool openFile(const FileDialogRequest& request, QString& path) override;
    bool saveFile(const FileDialogRequest& request, QString& path) override;
};

// "Desc\0*.x\0Other\0*.y\0" as Qt writes filters: "Desc (*.x);;Other (*.y)".
QString qtFilter(const QString& filter);

} // namespace tbn
