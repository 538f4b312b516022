#pragma once

#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/PickerForms.h"
#include "main/TabView.h"
#include "platform/OleDate.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tbn::test {

// A tab view that records the calls of the pickers, with the time window and whether a picker of that
// name was still shown when it was called.
class FakeView : public QWidget, public TabView
{
public:
    explicit FakeView(const QString& name)
    {
        setObjectName(name);
        RegisterForm(this);
    }
    void RefreshTimeFilter() override
    {
        ++refreshTimeFilter;
        windowAtCall = {globals().TimeFilterFrom, globals().TimeFilterTo};
        pickerShownAtCall =
            LoadedForm(QStringLiteral("frm_TimeSelect")) && LoadedForm(QStringLiteral("frm_TimeSelect"))->isVisible();
    }
    void SetVenue() override
    {
        ++setVenue;
        pickerShownAtCall =
            LoadedForm(QStringLiteral("frm_VenueSelect")) && LoadedForm(QStringLiteral("frm_VenueSelect"))->isVisible();
    }
    int refreshTimeFilter = 0;
    int setVenue = 0;
    std::pair<double, double> windowAtCall{-1, -1};
    bool pickerShownAtCall = true;
};

// A program folder with a fresh database, the program's pictures, the German language file, the settings'
// fade times and opacity, a fixed clock (Saturday, 12 December 2026, 13:45:36), the pickers registered
// and the two tab views standing by. An unexpected message fails the test.
class PickersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::link(QStringLiteral(TBN_PROGRAM_DIR "/Pictures"), folder.path(QStringLiteral("Pictures")));
        clearPictureCache();
        UnloadPics();
        const QString file = QStringLiteral(TABLINOR_SOURCE_DIR "/assets/language/Deutsch.language");
        ReadLanguageFile(file);
        LoadDialogTexts(file);
        language().LanguageFilePath = file;
        GlobalState& g = globals();
        g.FormFadeTime = 250;
        g.TabFadeTime = 400;
        g.FormAlpha = 245;
        g.ToolTips = true;
        oledate::setClock([] { return oledate::fromDate(2026, 12, 12) + oledate::timeValue(13, 45, 36); });
        RegisterPickerForms();
        availability = std::make_unique<FakeView>(QStringLiteral("frm_Availability"));
        reservations = std::make_unique<FakeView>(QStringLiteral("frm_Reservations"));
    }
    void TearDown() override
    {
        availability.reset();
        reservations.reset();
        UnloadSharedForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        oledate::setClock({});
        UnloadPics();
        clearPictureCache();
    }

    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }
    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

    // Runs the events that were held back until control is back in the event loop (the unloading of a
    // picker).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TempProgramFolder folder;
    FakeMessages messages;
    std::unique_ptr<FakeView> availability;
    std::unique_ptr<FakeView> reservations;
};

inline void click(QWidget* w)
{
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Esc as the user presses it: to the control that has the focus inside the form, else to the form.
inline void pressEscape(QWidget* form)
{
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, Qt::Key_Escape);
}

// Does `action` with the modal dialog once it shows while the caller waits in it.
class WhenModal
{
public:
    explicit WhenModal(std::function<void(QDialog*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            m_timer.stop();
            m_done = true;
            m_action(dialog);
        });
        m_timer.start();
    }
    bool done() const { return m_done; }

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
    bool m_done = false;
};

} // namespace tbn::test
