#pragma once

#include <QString>

class QObject;

namespace tbn {

// The outside services that screens and the data layer use through one object, so that the program
// gives them real dialogs and tests give them scripted fakes. Nothing here shows a window itself.

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual void showError(const QString& title, const QString& message, QObject* owner) = 0;
    virtual void showInfo(const QString& title, const QString& message, QObject* owner) = 0;
    // 6 for OK, 2 for Cancel.
    virtual int askQuestion(const QString& title, const QString& message, QObject* owner) = 0;
};

struct FileDialogRequest
{
    QString fileName;   // proposed name
    QString initialDir;
    QString filter;     // pairs of description and pattern, each ended by a NUL character
    QString title;
};

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // True with the chosen path when the user chose a file; false after Cancel.
    virtual bool openFile(const FileDialogRequest& request, QString& path) = 0;
    // The save dialog asks before it overwrites an existing file.
    virtual bool saveFile(const FileDialogRequest& request, QString& path) = 0;
};

class Services
{
public:
    static Services& instance();

    MessageService& messages();
    FileDialogService& fileDialogs();

    // Installs an implementation (not owned); null restores the built-in fallback, which writes
    // messages to the error output, answers every question with Cancel and cancels every file dialog.
    void setMessages(MessageService* service);
    void setFileDialogs(FileDialogService* service);

private:
    MessageService* m_messages = nullptr;
    FileDialogService* m_fileDialogs = nullptr;
};

} // namespace tbn
