#pragma once

#include "platform/Services.h"

namespace tbn {

// Opens documents with the desktop's default application for their type, through the desktop's standard opener
// xdg-open, and takes its verdict: it ends at once with an error when it finds no program for the file. An
// opener that is still running after a moment serves the program it started (some desktops' openers wait for
// it); that counts as opened, and it runs on by itself. The window is never held longer than that moment. On a
// busy machine the opener may still be looking for a program then: when it ends later saying it found none, the
// caller's lateFailure is called from the event loop.
class QtDocumentOpener : public DocumentOpenerService
{
public:
    // How long the opener's verdict is waited for.
    static constexpr int VerdictWaitMs = 2000;
    // xdg-open's exit code when no program for the file was found ("no method available").
    static constexpr int NoProgramFound = 3;

    bool openDocument(const QString& path, std::function<void()> lateFailure) override;
};

} // namespace tbn
