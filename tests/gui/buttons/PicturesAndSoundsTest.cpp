#include "ControlsFixture.h"
#include "controls/Pictures.h"
#include "platform/gui/QtSounds.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtEndian>

using namespace tbn;

namespace {

class PicturesAndSoundsTest : public test::ControlsFixture
{
};

TEST_F(PicturesAndSoundsTest, EveryPictureTheScreensTakeLoadsByItsName)
{
    struct Set
    {
        QStringList stems;
        QSize size;
        bool states; // with _active and _normal
    };
    const Set sets[] = {
        {{"Button/button"}, {48, 32}, true},
        {{"Button/move_top", "Button/move_up", "Button/move_down", "Button/move_bottom"}, {24, 24}, false},
        {{"Check/checked", "Check/unchecked"}, {22, 22}, false},
        {{"Check/checked_list", "Check/unchecked_list"}, {16, 16}, false},
        {{"List/sort_up", "List/sort_down", "List/star_full", "List/star_half", "List/star_empty"}, {16, 16}, false},
        {{"Dialog/information", "Dialog/error", "Dialog/question"}, {64, 64}, false},
        {{"Time/time0", "Time/time1", "Time/time2", "Time/time3", "Time/time_user"}, {64, 64}, true},
        {{"Object/ok1", "Object/ok2", "Object/ok3", "Object/sel1", "Object/sel2", "Object/sel3", "Object/nok1",
          "Object/nok2", "Object/nok3", "Object/noksel1", "Object/noksel2", "Object/noksel3"},
         {120, 72},
         true},
        {{"TimeBar/open", "TimeBar/closed"}, {1024, 36}, false},
    };
    for (const Set& set : sets) {
        for (const QString& stem : set.stems) {
            QStringList names{stem};
            if (set.states) names << stem + "_active" << stem + "_normal";
            for (const QString& name : names) {
                SCOPED_TRACE(name.toStdString());
                const QPixmap picture = loadPicture(name);
                ASSERT_FALSE(picture.isNull());
                EXPECT_EQ(picture.size(), set.size);
            }
        }
    }
    // The states of a picture differ from each other.
    EXPECT_NE(loadPicture("Object/ok1").toImage(), loadPicture("Object/ok1_active").toImage());
    EXPECT_NE(loadPicture("Time/time1").toImage(), loadPicture("Time/time2").toImage());
    // A half star is neither a whole nor an empty one.
    const QImage half = loadPicture("List/star_half").toImage();
    EXPECT_NE(half, loadPicture("List/star_full").toImage());
    EXPECT_NE(half, loadPicture("List/star_empty").toImage());
    EXPECT_EQ(half.pixelColor(5, 8), loadPicture("List/star_full").toImage().pixelColor(5, 8));
    EXPECT_EQ(half.pixelColor(10, 8), loadPicture("List/star_empty").toImage().pixelColor(10, 8));
}

TEST_F(PicturesAndSoundsTest, NamesIgnoreLetterCaseAndMissingPicturesAreNull)
{
    EXPECT_EQ(loadPicture("check/CHECKED").toImage(), loadPicture("Check/checked").toImage());
    EXPECT_TRUE(loadPicture("Check/nothing").isNull());
    EXPECT_TRUE(loadPicture("").isNull());
    EXPECT_TRUE(loadPictureFile("/nowhere/logo.jpg").isNull());

    // Any picture file by its path, such as the tab pictures of a language; an unreadable file is null.
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(170, 92, 46));
    ASSERT_TRUE(logo.save(dir.filePath("logo.jpg")));
    QFile broken(dir.filePath("search.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    EXPECT_EQ(loadPictureFile(dir.filePath("LOGO.JPG")).size(), QSize(40, 20));
    EXPECT_TRUE(loadPictureFile(dir.filePath("search.jpg")).isNull());
}

TEST_F(PicturesAndSoundsTest, TheButtonSoundsAreShortPcmWaveFiles)
{
    for (const auto sound : {SoundService::Sound::Click, SoundService::Sound::MouseOver}) {
        const QString file = QtSoundService::soundFile(sound);
        SCOPED_TRACE(file.toStdString());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.mid(0, 4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1); // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 44100u);
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);
        const quint32 bytes = qFromLittleEndian<quint32>(wav.constData() + 40);
        EXPECT_EQ(qsizetype(bytes) + 44, wav.size());
        const double seconds = bytes / 2.0 / 44100.0;
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 0.1);
        // Not silent, never clipped.
        int peak = 0;
        for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767);
    }
}

// The program's sound service: a machine without sound output, or a folder without the sound files,
// stays silent and goes on.
TEST_F(PicturesAndSoundsTest, TheSoundServicePlaysOrStaysSilentWithoutFailing)
{
    {
        QtSoundService service;
        service.play(SoundService::Sound::Click);
        service.play(SoundService::Sound::MouseOver);
        service.play(SoundService::Sound::Click);
        // Qt reads the sound files on a thread of its own; a process that ends during a read leaves that read's
        // objects behind (Qt's sample cache stops the thread before it deletes them, which the leak check of the
        // sanitizer build reports). The test waits until both files are read, as a running program does.
        for (const auto sound : {SoundService::Sound::Click, SoundService::Sound::MouseOver}) {
            QSoundEffect same;
            same.setSource(QUrl::fromLocalFile(QtSoundService::soundFile(sound)));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return same.status() == QSoundEffect::Ready || same.status() == QSoundEffect::Error; }));
        }
    }
    QTemporaryDir empty;
    paths::setProgramFolder(empty.path());
    QtSoundService silent;
    EXPECT_FALSE(QFile::exists(QtSoundService::soundFile(SoundService::Sound::Click)));
    silent.play(SoundService::Sound::Click);
    silent.play(SoundService::Sound::MouseOver);
}

} // namespace
