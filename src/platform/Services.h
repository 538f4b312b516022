#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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
    // The platform's standard message box with the critical icon and an OK button (used where the
    // program's own dialog cannot be shown yet, such as the database errors at start-up).
    virtual void showCritical(const QString& title, const QString& message) = 0;
    // The platform's standard message box with the warning icon, no owner and one button for each text, in that
    // order; the index of the button chosen. The last button is the one that gives up: closing the box chooses it,
    // and so does a service that cannot ask anyone.
    virtual int askChoice(const QString& title, const QString& message, const QStringList& buttons) = 0;
};

// The two button sounds.
class SoundService
{
public:
    enum class Sound { Click, MouseOver };
    virtual ~SoundService() = default;
    virtual void play(Sound sound) = 0;
};

struct FileDialogRequest
{
    QString fileName;   // proposed name
    QString initialDir;
    QString filter;     // pairs of description and pattern, each ended by a NUL character
    QString title;
    QString defaultSuffix; // save dialog: added to a name chosen without extension, before the overwrite question
};

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // True with the chosen path when the user chose a file; false after Cancel.
    virtual bool openFile(const FileDialogRequest& request, QString& path) = 0;
    // The save dialog adds the default suffix to a name chosen without extension and asks before it
    // overwrites an existing file of the resulting name.
    virtual bool saveFile(const FileDialogRequest& request, QString& path) = 0;
};

// Opens a document file in the program the desktop has for its type (the word processor for a letter, the mail
// program for a mail draft); returns at once. False when nothing could be started for it. On a busy desktop that
// verdict may come only after the call has returned: lateFailure (when given) is then called from the event loop,
// once, when the desktop ends up finding no program for the file. A late success, any other late ending and a
// verdict that comes after the program has ended call nothing.
class DocumentOpenerService
{
public:
    virtual ~DocumentOpenerService() = default;
    virtual bool openDocument(const QString& path, std::function<void()> lateFailure) = 0;
};

class Services
{
public:
    static Services& instance();

    MessageService& messages();
    FileDialogService& fileDialogs();
    SoundService& sounds();
    DocumentOpenerService& documentOpener();

    // Installs an implementation (not owned); null restores the built-in fallback, which writes
    // messages to the error output, answers every question with Cancel (every choice with its last button) and
    // cancels every file dialog.
    void setMessages(MessageService* service);
    void setFileDialogs(FileDialogService* service);
    // Null restores silence.
    void setSounds(SoundService* service);
    // Null restores the fallback, which opens nothing and reports failure.
    void setDocumentOpener(DocumentOpenerService* service);

private:
    MessageService* m_messages = nullptr;
    FileDialogService* m_fileDialogs = nullptr;
    SoundService* m_sounds = nullptr;
    DocumentOpenerService* m_documentOpener = nullptr;
};

} // namespace tbn
