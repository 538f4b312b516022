#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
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
        linkProgramPictures(folder);
        useLanguageFile(germanLanguageFile());
        useDefaultFades();
        GlobalState& g = globals();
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
        unloadPictures();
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
    clickMiddle(w);
}

} // namespace tbn::test
