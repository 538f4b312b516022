#pragma once

namespace tbn {

// The sound numbers of the ClickSound and MouseInSound properties of the image buttons and check boxes:
// 0 plays nothing, 1 the click sound, 2 the mouse-over sound (any other number plays nothing). The form
// preparation gives every button 1 and 2 with the Sounds setting on and 0 and 0 with it off.
namespace sound {
constexpr int None = 0;
constexpr int Click = 1;
constexpr int MouseOver = 2;
} // namespace sound

// Plays the sound with that number through the sound service.
void playControlSound(int number);

// The numbers a new control starts with, by the Sounds setting of the global state.
int defaultClickSound();
int defaultMouseInSound();

} // namespace tbn
