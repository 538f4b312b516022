#include "QtSounds.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tbn {
namespace {

std::unique_ptr<QSoundEffect> loadEffect(const QString& file, float volume)
{
    if (!QFileInfo::exists(file)) return nullptr;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->setVolume(volume);
    return effect;
}

} // namespace

QtSoundService::QtSoundService()
    : m_click(loadEffect(soundFile(Sound::Click), 0.6f)), m_mouseOver(loadEffect(soundFile(Sound::MouseOver), 0.35f))
{
}

QtSoundService::~QtSoundService() = default;

QString QtSoundService::soundFile(Sound sound)
{
    return paths::inProgramFolder(sound == Sound::Click ? QStringLiteral("Sounds/click.wav")
                                                        : QStringLiteral("Sounds/mouseover.wav"));
}

void QtSoundService::play(Sound sound)
{
    QSoundEffect* effect = sound == Sound::Click ? m_click.get() : m_mouseOver.get();
    if (!effect || effect->status() == QSoundEffect::Error) return;
    // A sound that is still playing starts again, so quick clicks each get their sound.
    if (effect->isPlaying()) effect->stop();
    effect->play();
}

} // namespace tbn
