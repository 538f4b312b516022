#include "FakeServices.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tbn::test {

FakeMessages::FakeMessages()
{
    Services::instance().setMessages(this);
}

FakeMessages::~FakeMessages()
{
    Services::instance().setMessages(nullptr);
    EXPECT_TRUE(m_expected.empty()) << m_expected.size() << " expected message dialog(s) not shown";
}

void FakeMessages::expect(Kind kind, int answer)
{
    m_expected.emplace_back(kind, answer);
}

int FakeMessages::take(Kind kind, const QString& title, const QString& message, const QStringList& buttons)
{
    m_shown.push_back({kind, title, message, buttons});
    if (whileShown) {
        const Shown shown = m_shown.back(); // the callback may show another dialog
        whileShown(shown);
    }
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message dialog: " << title.toStdString() << ": " << message.toStdString();
        return 2;
    }
    const auto [expectedKind, answer] = m_expected.front();
    m_expected.pop_front();
    EXPECT_EQ(expectedKind, kind) << "message dialog of another kind: " << title.toStdString() << ": "
                                  << message.toStdString();
    return answer;
}

void FakeMessages::showError(const QString& title, const QString& message, QObject*)
{
    take(Error, title, message);
}

void FakeMessages::showInfo(const QString& title, const QString& message, QObject*)
{
    take(Info, title, message);
}

int FakeMessages::askQuestion(const QString& title, const QString& message, QObject*)
{
    return take(Question, title, message);
}

void FakeMessages::showCritical(const QString& title, const QString& message)
{
    take(Critical, title, message);
}

int FakeMessages::askChoice(const QString& title, const QString& message, const QStringList& buttons)
{
    return take(Choice, title, message, buttons);
}

FakeSounds::FakeSounds()
{
    Services::instance().setSounds(this);
}

FakeSounds::~FakeSounds()
{
    Services::instance().setSounds(nullptr);
}

FakeFileDialogs::FakeFileDialogs()
{
    Services::instance().setFileDialogs(this);
}

FakeFileDialogs::~FakeFileDialogs()
{
    Services::instance().setFileDialogs(nullptr);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted file dialog(s) not shown";
}

bool FakeFileDialogs::take(const FileDialogRequest& request, QString& path)
{
    m_requests.push_back(request);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        path.clear();
        return false;
    }
    path = m_answers.front();
    m_answers.pop_front();
    return !path.isEmpty();
}

bool FakeFileDialogs::openFile(const FileDialogRequest& request, QString& path)
{
    return take(request, path);
}

bool FakeFileDialogs::saveFile(const FileDialogRequest& request, QString& path)
{
    if (!take(request, path)) return false;
    if (!request.defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + request.defaultSuffix;
    return true;
}

} // namespace tbn::test

namespace tbn::test {

FakeDocumentOpener::FakeDocumentOpener()
{
    Services::instance().setDocumentOpener(this);
}

FakeDocumentOpener::~FakeDocumentOpener()
{
    Services::instance().setDocumentOpener(nullptr);
}

void FakeDocumentOpener::failLate(size_t i)
{
    ASSERT_LT(i, m_lateFailures.size()) << "no such document handed over";
    // Nothing to call is what a caller that leaves a late verdict unheard gave.
    if (m_lateFailures[i]) m_lateFailures[i]();
}

} // namespace tbn::test
