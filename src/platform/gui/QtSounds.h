#pragma once

#include "platform/Services.h"

#include <QString>
#include <memory>

class QSoundEffect;

namespace tbn {

// The button sounds through Qt Multimedia: "Sounds/click.wav" and "Sounds/mouseover.wav" of the program
// folder, loaded when the service is made. A missing file or a machine without sound output stays silent.
class QtSoundService : public SoundService
{
public:
    QtSoundService();
    ~QtSoundService() override;

    void play(Sound sound) override;

    // The file of a sound in the program folder.
    static QString soundFile(Sound sound);

private:
    std::unique_ptr<QSoundEffect> m_click;
    std::unique_ptr<QSoundEffect> m_mouseOver;
};

} // namespace tbn
