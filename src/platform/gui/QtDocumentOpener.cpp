#include "QtDocumentOpener.h"

#include "platform/BusyPointer.h"

#include <QObject>
#include <QProcess>

namespace tbn {

bool QtDocumentOpener::openDocument(const QString& path, std::function<void()> lateFailure)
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
    // Still running: it waits for the program it started, or, on a busy machine, is still looking for one. It is
    // left to run (deleting the object would kill it); the event loop takes its end, and then the object goes.
    // Should the program end first, the object is never deleted, so nothing kills the opener either.
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, lateFailure = std::move(lateFailure)](int exitCode, QProcess::ExitStatus status) {
                         opener->deleteLater(); // whatever the caller's message does
                         // Only "no program found" is the opener's own late verdict: any other code may come from
                         // the program it started, after the user closed it.
                         if (status == QProcess::NormalExit && exitCode == NoProgramFound && lateFailure) lateFailure();
                     });
    return true;
}

} // namespace tbn
