#include "QtDocumentOpener.h"

#include "platform/BusyPointer.h"

#include <QObject>
#include <QProcess>

namespace tbn {

bool QtDocumentOpener::openDocument(const QString& path)
{
    const BusyPointer busy;
    // The path is one argument; no shell reads it.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    // Its output and that of the program it starts go where the program's own goes; never into a pipe that
    // nobody reads once the opener runs on alone.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->start();
    if (!opener->waitForStarted(VerdictWaitMs)) {
        // No opener on this system.
        delete opener;
        return false;
    }
    if (opener->waitForFinished(VerdictWaitMs) || opener->state() == QProcess::NotRunning) {
        const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
        delete opener;
        return opened;
    }
    // Still running: it waits for the program it started. It is left to run (deleting the object would kill it);
    // the event loop reaps it when it ends, and then the object goes. Should the program end first, the object is
    // never deleted, so nothing kills the opener either.
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    return true;
}

} // namespace tbn
