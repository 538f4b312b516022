/*
 * Turns ClickSound and MouseInSound numbers into sound service calls, and picks a new control's
 * numbers from the global Sounds setting.
 */
#include "ControlSounds.h"

#include "core/Globals.h"
#include "platform/Services.h"

namespace tbn {

void playControlSound(int number)
{
    switch (number) {
    case sound::Click:
        Services::instance().sounds().play(SoundService::Sound::Click);
        break;
    case sound::MouseOver:
        Services::instance().sounds().play(SoundService::Sound::MouseOver);
        break;
    // Any other number plays nothing.
    default:
        break;
    }
}

int defaultClickSound()
{
    return globals().Sounds ? sound::Click : sound::None;
}

int defaultMouseInSound()
{
    return globals().Sounds ? sound::MouseOver : sound::None;
}

} // namespace tbn
