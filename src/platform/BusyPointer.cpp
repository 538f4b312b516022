#include "BusyPointer.h"

namespace tbn {
namespace {

std::function<void(bool)>& handler()
{
    static std::function<void(bool)> h;
    return h;
}

int g_depth = 0;

} // namespace

BusyPointer::BusyPointer()
{
    if (g_depth++ == 0 && handler()) handler()(true);
}

BusyPointer::~BusyPointer()
{
    if (--g_depth == 0 && handler()) handler()(false);
}

void setBusyPointerHandler(std::function<void(bool busy)> h)
{
    handler() = std::move(h);
}

} // namespace tbn
