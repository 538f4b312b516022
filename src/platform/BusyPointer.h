#pragma once

#include <functional>

namespace tbn {

// The hourglass mouse pointer while long work runs (a backup, a restore). The widget layer installs the
// handler that shows and hides it; without a handler (tests, the data layer alone) nothing is shown.
// Pointers nest: the hourglass goes when the outermost one ends.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Installs the handler (called with true to show the hourglass, false to restore the normal pointer); an
// empty function removes it.
void setBusyPointerHandler(std::function<void(bool busy)> handler);

} // namespace tbn
