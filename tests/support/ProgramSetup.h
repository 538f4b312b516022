#pragma once
// The program made ready on a test's temporary program folder, as the start does: the pictures of the
// program folder the build assembles, the German language file delivered with the program, the fade times
// and opacity of the settings of a fresh database; and its framed windows shown as the start shows them.
// For the tests of the screens: their target sets TBN_PROGRAM_DIR to the assembled program folder.
#include "TempProgramFolder.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "core/Globals.h"
#include "dialogs/PictureStore.h"
#include "language/Language.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#ifndef TBN_PROGRAM_DIR
#error "ProgramSetup.h needs TBN_PROGRAM_DIR, the program folder the build assembles"
#endif

namespace tbn::test {

// The language file delivered with the program.
inline QString germanLanguageFile()
{
    return QStringLiteral(TABLINOR_SOURCE_DIR "/assets/language/Deutsch.language");
}

// The program's pictures linked into the folder (read only), and no picture of an earlier test left loaded.
inline void linkProgramPictures(const TempProgramFolder& folder)
{
    QFile::link(QStringLiteral(TBN_PROGRAM_DIR "/Pictures"), folder.path(QStringLiteral("Pictures")));
    clearPictureCache();
    UnloadPics();
}

// The language pictures of the build linked into the folder's Language/Deutsch (read only).
inline void linkLanguagePictures(const TempProgramFolder& folder)
{
    QDir().mkpath(folder.path(QStringLiteral("Language")));
    QFile::link(QStringLiteral(TBN_PROGRAM_DIR "/Language/Deutsch"), folder.path(QStringLiteral("Language/Deutsch")));
}

// The German language file copied to the folder's language/Deutsch.language; gives the copy's path.
inline QString copyLanguageFile(const TempProgramFolder& folder)
{
    const QString file = folder.path(QStringLiteral("language/Deutsch.language"));
    QFile::copy(germanLanguageFile(), file);
    return file;
}

// The forms' lines and the dialogs' texts read from the language file, which the program then uses.
inline void useLanguageFile(const QString& file)
{
    ReadLanguageFile(file);
    LoadDialogTexts(file);
    language().LanguageFilePath = file;
}

// The fade times and the opacity of the forms as the settings of a fresh database give them.
inline void useDefaultFades()
{
    GlobalState& g = globals();
    g.FormFadeTime = 250;
    g.TabFadeTime = 400;
    g.FormAlpha = 245;
}

// No picture left loaded or cached for the next test.
inline void unloadPictures()
{
    UnloadPics();
    clearPictureCache();
}

// Shows the framed window and waits until it is on screen and its shadow ("ucShadow1") has faded it in;
// false when either did not happen.
inline bool showFadedIn(QWidget* window)
{
    QSignalSpy fadedIn(window->findChild<Shadow*>(QStringLiteral("ucShadow1")), &Shadow::FadedIn);
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window);
    return QTest::qWaitFor([&fadedIn] { return fadedIn.count() > 0; }) && exposed;
}

} // namespace tbn::test
