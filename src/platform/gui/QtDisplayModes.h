#pragma once

#include "platform/DisplayMode.h"

namespace tbn {

// The display mode on Linux. The mode read is the primary screen's size in pixels. The real screen mode
// is never switched: a program that was killed could not switch it back. A switch only counts as done;
// the main window shows itself full-screen with its area centred instead.
class QtDisplayModes : public DisplayModeService
{
public:
    bool readMode(DisplayMode& mode) override;
    bool switchMode(const DisplayMode& mode) override;
    bool restoreMode(const DisplayMode& mode) override;
};

} // namespace tbn
