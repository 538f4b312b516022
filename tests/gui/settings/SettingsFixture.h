#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "data/InitDatabase.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "masterdata/EditorSettings.h"
#include "masterdata/EditorUser.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace tbn::test {

// A fresh program folder made ready as the start does (InitDatabase: lookup rows, settings row, the default
// administrator "Wexqo" from the ini file), with the German language file and the pictures of the build,
// the editors' factories registered, and scripted messages and file dialogs.
class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        linkProgramPictures(folder);
        copyLanguageFile(folder);
        folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\n"
                                              "Password=Wexqo\r\n");
        ASSERT_TRUE(InitDatabase());
        GlobalState& g = globals();
        g.CurrentUserName = QStringLiteral("Petra Test");
        g.HideWizard = true;
        RegisterSettingsForms();
    }
    void TearDown() override
    {
        UnloadSharedForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        unloadPictures();
    }

    // Opens the shared form modeless and waits until it is shown.
    template <class T> T* open(const char* name)
    {
        auto* form = qobject_cast<T*>(SharedForm(QLatin1String(name)));
        EXPECT_TRUE(form);
        if (!form) return nullptr;
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    // True once the form is gone (unloaded and deleted).
    static bool gone(const QPointer<QWidget>& form)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !form;
    }

    template <class T = QWidget> static T* child(QWidget* form, const char* name, int index = -1)
    {
        for (T* w : form->findChildren<T*>(QLatin1String(name)))
            if (index < 0 || w->property("index").toInt() == index) return w;
        return nullptr;
    }
    static void click(QWidget* w) { clickNearCorner(w); }
    // Replaces the text of a box as the user does: select all, type.
    static void type(TextBox* box, const QString& text)
    {
        box->setFocus(Qt::OtherFocusReason);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        if (text.isEmpty())
            QTest::keyClick(box->editor(), Qt::Key_Delete);
        else
            for (QChar c : text)
                if (c.unicode() < 128)
                    QTest::keyClick(box->editor(), char(c.unicode()));
                else
                    QTest::sendKeyEvent(QTest::KeyAction::Click, box->editor(), Qt::Key_unknown, QString(c), {});
    }

    static Variant value(const QString& sql)
    {
        Recordset rs;
        rs.Open(sql, globals().DBConnection);
        return rs.Eof() ? Variant() : rs.Fields(0).Value();
    }
    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }

    TempProgramFolder folder;
    FakeMessages messages;
    FakeFileDialogs files;
};

} // namespace tbn::test
