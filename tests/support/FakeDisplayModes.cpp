#include "FakeDisplayModes.h"

namespace tbn::test {

FakeDisplayModes::FakeDisplayModes(DisplayMode start) : current(start)
{
    setDisplayModes(this);
}

FakeDisplayModes::~FakeDisplayModes()
{
    setDisplayModes(nullptr);
}

bool FakeDisplayModes::readMode(DisplayMode& mode)
{
    if (!readable) return false;
    mode = current;
    return true;
}

bool FakeDisplayModes::switchMode(const DisplayMode& mode)
{
    m_calls << QStringLiteral("switch %1x%2").arg(mode.width).arg(mode.height);
    current = mode;
    return true;
}

bool FakeDisplayModes::restoreMode(const DisplayMode& mode)
{
    m_calls << QStringLiteral("restore %1x%2").arg(mode.width).arg(mode.height);
    current = mode;
    return true;
}

} // namespace tbn::test
