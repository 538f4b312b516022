#include "Globals.h"

#include <memory>

namespace tbn {
namespace {

std::unique_ptr<GlobalState>& holder()
{
    static std::unique_ptr<GlobalState> state = std::make_unique<GlobalState>();
    return state;
}

} // namespace

GlobalState& globals()
{
    return *holder();
}

void resetGlobals()
{
    holder() = std::make_unique<GlobalState>();
}

} // namespace tbn
