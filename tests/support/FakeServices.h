#pragma once

#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace tbn::test {

// Message dialogs answered from a script. Every dialog must have been expected: an unexpected one, or
// one of another kind, fails the test; so does an expected dialog that was never shown. A Choice is answered
// with the index of a button.
class FakeMessages : public MessageService
{
public:
    enum Kind { Error, Info, Question, Critical, Choice };
    struct Shown
    {
        Kind kind;
        QString title;
        QString message;
        QStringList buttons; // of a Choice
    };

    FakeMessages();
    ~FakeMessages() override;

    void expect(Kind kind, int answer = 6);
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    // Runs while a dialog is shown, before it is answered (what happens while the user reads it).
    std::function<void(const Shown&)> whileShown;

    void showError(const QString& title, const QString& message, QObject* owner) override;
    void showInfo(const QString& title, const QString& message, QObject* owner) override;
    int askQuestion(const QString& title, const QString& message, QObject* owner) override;
    void showCritical(const QString& title, const QString& message) override;
    int askChoice(const QString& title, const QString& message, const QStringList& buttons) override;

private:
    int take(Kind kind, const QString& title, const QString& message, const QStringList& buttons = {});
    std::deque<std::pair<Kind, int>> m_expected;
    std::vector<Shown> m_shown;
};

// Records the sounds played.
class FakeSounds : public SoundService
{
public:
    FakeSounds();
    ~FakeSounds() override;
    void play(Sound sound) override { m_played.push_back(sound); }
    const std::vector<Sound>& played() const { return m_played; }
    void clear() { m_played.clear(); }

private:
    std::vector<Sound> m_played;
};

// File dialogs answered from a script: a path, or "" for Cancel. As the real save dialog, the fake adds the
// request's default suffix to a scripted name without extension.
class FakeFileDialogs : public FileDialogService
{
public:
    FakeFileDialogs();
    ~FakeFileDialogs() override;

    void answer(const QString& path) { m_answers.push_back(path); }
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

    bool openFile(const FileDialogRequest& request, QString& path) override;
    bool saveFile(const FileDialogRequest& request, QString& path) override;

private:
    bool take(const FileDialogRequest& request, QString& path);
    std::deque<QString> m_answers;
    std::vector<FileDialogRequest> m_requests;
};

// Records the documents handed to the desktop; opens nothing. With fail set it reports failure, as when no
// program is there for the file's type; failLate gives that verdict later, for the i-th document handed over.
class FakeDocumentOpener : public DocumentOpenerService
{
public:
    FakeDocumentOpener();
    ~FakeDocumentOpener() override;
    bool openDocument(const QString& path, std::function<void()> lateFailure) override
    {
        m_opened.push_back(path);
        m_lateFailures.push_back(std::move(lateFailure));
        return !m_fail;
    }
    const std::vector<QString>& opened() const { return m_opened; }
    void setFail(bool fail) { m_fail = fail; }
    void failLate(size_t i);

private:
    std::vector<QString> m_opened;
    std::vector<std::function<void()>> m_lateFailures;
    bool m_fail = false;
};

} // namespace tbn::test
