#include "AdministrationGate.h"

#include "core/Globals.h"

namespace tbn {

bool AdministrationAllowed()
{
    const GlobalState& g = globals();
    return !g.UseUserManagement || g.CurrentUserType == 1;
}

} // namespace tbn
