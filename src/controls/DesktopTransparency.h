#pragma once

#include <optional>

namespace tbn {

// Whether the desktop shows translucent windows: a compositing window system and a screen of at least
// 16 bits per pixel. The drop shadow and the fades need it; without it they draw nothing and end at once.
bool desktopShowsTransparency();

// Fixes the answer (tests, odd desktops); std::nullopt asks the desktop again.
void setDesktopTransparencyOverride(std::optional<bool> value);

} // namespace tbn
