#pragma once

#include "platform/DisplayMode.h"

#include <QString>
#include <QStringList>

namespace tbn::test {

// A display whose mode the test sets; it records every switch and restore ("switch 1024x768",
// "restore 1920x1080") and installs itself while it lives.
class FakeDisplayModes : public DisplayModeService
{
public:
    explicit FakeDisplayModes(DisplayMode start = {1920, 1080});
    ~FakeDisplayModes() override;

    // Whether readMode succeeds.
    bool readable = true;
    DisplayMode current;
    const QStringList& calls() const { return m_calls; }

    bool readMode(DisplayMode& mode) override;
    bool switchMode(const DisplayMode& mode) override;
    bool restoreMode(const DisplayMode& mode) override;

private:
    QStringList m_calls;
};

} // namespace tbn::test
