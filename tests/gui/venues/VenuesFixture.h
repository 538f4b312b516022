#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "controls/ControlArray.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/InitDatabase.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/PickerForms.h"
#include "main/TabView.h"
#include "main/TimeBar.h"
#include "masterdata/EditorOpenHours.h"
#include "masterdata/EditorVenues.h"
#include "masterdata/VenueForms.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tbn::test {

// A tab view with a time bar that records the room changes and the reset of its opening hours.
class StandInView : public QWidget, public TabView, public TimeBarHost
{
public:
    explicit StandInView(const QString& name)
    {
        setObjectName(name);
        RegisterForm(this);
    }
    void SetVenue() override { ++setVenue; }
    void ShowResvHeader() override {}
    void SetTimeFilter(bool) override {}
    int setVenue = 0;
};

// A program folder with a database set up as at start-up (the seven opening-hours rows, the object types),
// the program's pictures and the German language file, a fixed clock (Saturday, 12 December 2026), the
// editors and pickers registered and the two time-bar views standing by. The first-run chain is over
// (HideWizard) and user management is off. An unexpected message fails the test.
class VenuesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        linkProgramPictures(folder);
        copyLanguageFile(folder);
        oledate::setClock([] { return oledate::fromDate(2026, 12, 12) + oledate::timeValue(13, 45, 36); });
        ASSERT_TRUE(InitDatabase());
        GlobalState& g = globals();
        g.HideWizard = true;
        g.UseUserManagement = false;
        g.FormFadeTime = 0;
        g.CurrentUserName = QStringLiteral("Anna");
        g.ActiveMainView = 1;
        RegisterVenueForms();
        RegisterPickerForms();
        availability = std::make_unique<StandInView>(QStringLiteral("frm_Availability"));
        reservations = std::make_unique<StandInView>(QStringLiteral("frm_Reservations"));
    }
    void TearDown() override
    {
        availability.reset();
        reservations.reset();
        UnloadSharedForms();
        settle();
        oledate::setClock({});
        unloadPictures();
    }

    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }
    // The first column of the first row, as text ("" without a row).
    static QString value(const QString& sql)
    {
        Recordset rs;
        rs.Open(sql, globals().DBConnection);
        return rs.Eof() ? QString() : rs.Fields(0).Value().text();
    }
    // The rows of a query, each as its columns joined by "|".
    static QStringList rows(const QString& sql) { return queryRows(sql); }

    template <class T> T* open(const char* name)
    {
        VenueEditorsFrame::ShowEditor(QLatin1String(name));
        auto* form = qobject_cast<T*>(LoadedForm(QLatin1String(name)));
        if (form) {
            QApplication::setActiveWindow(form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        return form;
    }
    template <class T = QWidget> static T* child(QWidget* form, const char* name, int index = -1)
    {
        if (index < 0) return form->findChild<T*>(QLatin1String(name));
        for (QWidget* w : findControlArray(form, QLatin1String(name)))
            if (controlIndex(w) == index) return qobject_cast<T*>(w);
        return nullptr;
    }

    TempProgramFolder folder;
    FakeMessages messages;
    std::unique_ptr<StandInView> availability;
    std::unique_ptr<StandInView> reservations;
};

inline void click(QWidget* w)
{
    clickMiddle(w);
}

// Puts the text into the box as the user types it (the old text selected and replaced).
inline void type(TextBox* box, const QString& text)
{
    ASSERT_TRUE(box);
    box->editor()->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box->editor(), Qt::Key_Delete);
    else
        QTest::keyClicks(box->editor(), text);
}

// Leaves the field for the next control, as Tab does.
inline void leave(TextBox* box)
{
    QTest::keyClick(box->editor(), Qt::Key_Tab);
}

inline bool shown(QWidget* w)
{
    return w && w->isVisibleTo(w->window());
}

// The middle of screen row `row` (0-based) of a list with rows of 20 pixels under its header, y pixels into it.
inline QPoint rowPoint(int row, int y = 10)
{
    return QPoint(40, 21 + 20 * row + y);
}

} // namespace tbn::test
