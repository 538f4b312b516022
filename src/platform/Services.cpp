#include "Services.h"

#include <cstdio>

namespace tbn {
namespace {

class ConsoleMessages : public MessageService
{
public:
    void showError(const QString& title, const QString& message, QObject*) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    }
    void showInfo(const QString& title, const QString& message, QObject*) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    }
    int askQuestion(const QString& title, const QString& message, QObject*) override
    {
        std::fprintf(stderr, "%s: %s (cancelled)\n", qPrintable(title), qPrintable(message));
        return 2;
    }
    void showCritical(const QString& title, const QString& message) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    }
    int askChoice(const QString& title, const QString& message, const QStringList& buttons) override
    {
        const qsizetype last = buttons.size() - 1;
        std::fprintf(stderr, "%s: %s (%s)\n", qPrintable(title), qPrintable(message),
                     qPrintable(last >= 0 ? buttons[last] : QStringLiteral("cancelled")));
        return static_cast<int>(last);
    }
};

class Silence : public SoundService
{
public:
    void play(Sound) override {}
};

class NoFileDialogs : public FileDialogService
{
public:
    bool openFile(const FileDialogRequest&, QString& path) override
    {
        path.clear();
        return false;
    }
    bool saveFile(const FileDialogRequest&, QString& path) override
    {
        path.clear();
        return false;
    }
};

class NoDocumentOpener : public DocumentOpenerService
{
public:
    bool openDocument(const QString& path, std::function<void()>) override
    {
        std::fprintf(stderr, "No program to open %s\n", qPrintable(path));
        return false;
    }
};

} // namespace

Services& Services::instance()
{
    static Services services;
    return services;
}

MessageService& Services::messages()
{
    static ConsoleMessages fallback;
    return m_messages ? *m_messages : fallback;
}

FileDialogService& Services::fileDialogs()
{
    static NoFileDialogs fallback;
    return m_fileDialogs ? *m_fileDialogs : fallback;
}

SoundService& Services::sounds()
{
    static Silence fallback;
    return m_sounds ? *m_sounds : fallback;
}

DocumentOpenerService& Services::documentOpener()
{
    static NoDocumentOpener fallback;
    return m_documentOpener ? *m_documentOpener : fallback;
}

void Services::setDocumentOpener(DocumentOpenerService* service)
{
    m_documentOpener = service;
}

void Services::setSounds(SoundService* service)
{
    m_sounds = service;
}

void Services::setMessages(MessageService* service)
{
    m_messages = service;
}

void Services::setFileDialogs(FileDialogService* service)
{
    m_fileDialogs = service;
}

} // namespace tbn
