/*
 * Holds one process-wide pointer to an installed display-mode service and hands out either it or a
 * fallback whose every call returns false, so callers never get null.
 */
#include "DisplayMode.h"

namespace tbn {
namespace {

class NoDisplayModes : public DisplayModeService
{
public:
    bool readMode(DisplayMode&) override { return false; }
    bool switchMode(const DisplayMode&) override { return false; }
    bool restoreMode(const DisplayMode&) override { return false; }
};

// A function-local static, so the pointer starts null whatever the order of static initialisation.
DisplayModeService*& installed()
{
    static DisplayModeService* service = nullptr;
    return service;
}

} // namespace

DisplayModeService& displayModes()
{
    static NoDisplayModes fallback;
    return installed() ? *installed() : fallback;
}

void setDisplayModes(DisplayModeService* service)
{
    installed() = service;
}

} // namespace tbn
