#include "QtDisplayModes.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tbn {

bool QtDisplayModes::readMode(DisplayMode& mode)
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return false;
    const QSize size = screen->size();
    const double ratio = screen->devicePixelRatio();
    if (size.isEmpty()) return false;
    mode.width = int(std::lround(size.width() * ratio));
    mode.height = int(std::lround(size.height() * ratio));
    return true;
}

bool QtDisplayModes::switchMode(const DisplayMode& mode)
{
    return mode.width > 0 && mode.height > 0;
}

bool QtDisplayModes::restoreMode(const DisplayMode& mode)
{
    return mode.width > 0 && mode.height > 0;
}

} // namespace tbn
