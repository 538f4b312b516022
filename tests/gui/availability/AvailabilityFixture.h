#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/AvailabilityView.h"
#include "main/AvailabilityViewSeams.h"
#include "main/PickerForms.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tbn::test {

// The reservation editor as the view sees it: notes the members in the order they are set.
class RecordingEditor : public QWidget, public ReservationEditorInput
{
public:
    RecordingEditor()
    {
        setObjectName(QStringLiteral("frm_EditorReservation"));
        RegisterForm(this);
    }
    void setHideRepeats(bool v) override { calls << QStringLiteral("HideRepeats=%1").arg(v); }
    void setEditSerie(bool v) override { calls << QStringLiteral("EditSerie=%1").arg(v); }
    void setObjectIDs(const QString& ids) override { calls << QStringLiteral("ObjectIDs=") + ids; }
    void setReservationID(int id) override { calls << QStringLiteral("ReservationID=%1").arg(id); }
    QStringList calls;
};

// The reservations list as the view sees it: notes the reservations it is asked to open.
class RecordingList : public QWidget, public ReservationOpener
{
public:
    RecordingList()
    {
        setObjectName(QStringLiteral("frm_Reservations"));
        RegisterForm(this);
    }
    void ShowReservationID(int id) override { opened << id; }
    QList<int> opened;
};

// A program folder with a fresh database, the program's pictures, the German language file, a grid of
// 15 minutes and a default duration of 2 hours, a fixed clock (Tuesday, 15 December 2026, 13:45:36) with
// that day as working date, and the room "Wintergarten" (key 1) current. Tables are added by the test
// before it makes the view. An unexpected message fails the test.
class AvailabilityFixture : public ::testing::Test
{
protected:
    static constexpr double Tuesday = 46371; // 15.12.2026

    void SetUp() override
    {
        linkProgramPictures(folder);
        useLanguageFile(germanLanguageFile());
        useDefaultFades();
        GlobalState& g = globals();
        g.TimeGridHours = 0.25;
        g.DefaultDurationHours = 2;
        g.WorkingDate = Tuesday;
        g.CurrentVenueID = 1;
        g.CurrentVenueText = QStringLiteral("Wintergarten");
        oledate::setClock([] { return Tuesday + oledate::timeValue(13, 45, 36); });
        RegisterPickerForms();
        execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Wintergarten', -1, 10)");
        execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (2, 'Terrasse', -1, 20)");
    }
    void TearDown() override
    {
        view.reset();
        UnloadSharedForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        oledate::setClock({});
        unloadPictures();
        TimeSelect::setTimeMode(0);
        VenueSelect::setVenueID(0);
        VenueSelect::setVenueText(QString());
    }

    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }

    // A table of a room; sort defaults to its key.
    static void addTable(int id, const QString& name, int persons, int venue = 1, int type = 1, int sort = -1)
    {
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                                  "Persons, Sort) VALUES (?, ?, ?, ?, ?, ?)"),
                   {Variant(id), Variant(venue), Variant(name), Variant(type), Variant(persons),
                    Variant(sort < 0 ? id : sort)});
    }
    // A reservation of the tables on the working date, from and to in hours (24 and more: the next day).
    static void book(int reservationId, const QList<int>& tables, double from, double to, bool active = true)
    {
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, "
                                  "Persons, State, Recurrency, Repetitions, RepParentID) VALUES (?, ?, ?, ?, 1, 2, 1, "
                                  "1, 0, 0)"),
                   {Variant(reservationId), Variant(active ? -1 : 0), Variant::fromDate(Tuesday + from / 24),
                    Variant::fromDate(Tuesday + to / 24)});
        for (int t : tables)
            ExecuteSQL(QStringLiteral("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (?, ?)"),
                       {Variant(reservationId), Variant(t)});
    }

    void makeView()
    {
        view = std::make_unique<AvailabilityView>();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    template <class T = ImageButton> T* control(const char* name) const
    {
        return view->findChild<T*>(QLatin1String(name));
    }

    // The shown tiles in grid order: the tables' names.
    QStringList shownNames() const
    {
        QStringList names;
        for (int i = 1; i <= view->slotCount(); ++i)
            if (view->pic_Object(i)->isVisible()) names << view->lbl_Object(i)->text();
        return names;
    }
    // The slot that shows the table, 0 when none.
    int slotOf(int tableId) const
    {
        for (int i = 1; i <= view->slotCount(); ++i)
            if (view->pic_Object(i)->isVisible() && view->pic_Object(i)->Tag() == QString::number(tableId)) return i;
        return 0;
    }
    // Clicks the table's tile on one of its four controls.
    enum Part
    {
        Button,
        Name,
        Persons,
        Box
    };
    void clickTile(int tableId, Part part = Button)
    {
        const int i = slotOf(tableId);
        ASSERT_GT(i, 0) << "no tile for " << tableId;
        QWidget* w = part == Button    ? static_cast<QWidget*>(view->btn_Object(i))
                     : part == Name    ? static_cast<QWidget*>(view->lbl_Object(i))
                     : part == Persons ? static_cast<QWidget*>(view->lbl_Persons(i))
                                       : static_cast<QWidget*>(view->pic_Object(i));
        // The box is clicked beside its button, below the persons line.
        const QPoint at = part == Box ? QPoint(5, w->height() - 3) : QPoint(w->width() / 2, w->height() / 2);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    static void click(QWidget* w) { clickMiddle(w); }
    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

    TempProgramFolder folder;
    FakeMessages messages;
    std::unique_ptr<AvailabilityView> view;
};

} // namespace tbn::test
