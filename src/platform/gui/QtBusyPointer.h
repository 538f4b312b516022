#pragma once

namespace tbn {

// Shows the hourglass of BusyPointer as the application's wait cursor.
void InstallQtBusyPointer();

} // namespace tbn
