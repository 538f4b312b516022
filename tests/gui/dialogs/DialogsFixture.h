#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tbn::test {

// The program folder's pictures, no language file, the settings as loaded from a fresh database (fade
// times, opacity) and scripted message dialogs: an unexpected message fails the test.
class DialogsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        useDefaultFades();
        language() = LanguageState();
        paths::setProgramFolder(QStringLiteral(TBN_PROGRAM_DIR));
        clearPictureCache();
        UnloadPics();
    }
    void TearDown() override
    {
        UnloadSharedForms();
        unloadPictures();
        paths::setProgramFolder(QString());
        language() = LanguageState();
        resetGlobals();
    }

    // Form lines and texts as the language file gives them.
    static void useLanguageLines(const QStringList& lines)
    {
        language().LanguageFilePath = QStringLiteral("/nowhere/Test.language");
        language().LanguageLines = lines;
    }

    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

    FakeMessages messages;
};

inline ImageButton* button(QWidget* form, const char* name)
{
    return form->findChild<ImageButton*>(QLatin1String(name));
}

inline void click(QWidget* w)
{
    clickNearCorner(w);
}

} // namespace tbn::test
