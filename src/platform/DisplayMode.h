#pragma once

namespace tbn {

// The pixel size of the primary display's mode.
struct DisplayMode
{
    int width = 0;
    int height = 0;
    bool operator==(const DisplayMode&) const = default;
};

// The display mode of the primary display, as the main window's full-screen mode uses it: read it, switch
// its pixel size (colour depth and refresh rate stay), and put the size found at the start back. A switch
// lasts for the program's run only: nothing is stored, so no end of the program leaves a switched mode
// behind, not even after a restart.
class DisplayModeService
{
public:
    virtual ~DisplayModeService() = default;
    // The current mode; false when it cannot be read.
    virtual bool readMode(DisplayMode& mode) = 0;
    // Switches the display to the mode's width and height; false when that failed.
    virtual bool switchMode(const DisplayMode& mode) = 0;
    // Puts the mode read at the start back; false when that failed.
    virtual bool restoreMode(const DisplayMode& mode) = 0;
};

// The service installed; without one, a built-in fallback that cannot read the mode (so nothing is ever
// switched).
DisplayModeService& displayModes();
// Installs an implementation (not owned); null restores the fallback.
void setDisplayModes(DisplayModeService* service);

} // namespace tbn
