#pragma once

namespace tbn {

// Administration (the administration menu and the editors of master data, settings and users) is open to
// everyone while user management is off, and only to administrators (user type 1) while it is on.
bool AdministrationAllowed();

} // namespace tbn
