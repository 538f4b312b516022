#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/PickerForms.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "reservations/DialogSerie.h"
#include "reservations/ReservationsList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

namespace tbn::test {

// Stands in for the reservation editor: notes the members it was given each time it is shown, and only
// hides itself on close, as the editor does while the program runs.
class EditorStandIn : public QWidget
{
public:
    EditorStandIn() : QWidget(nullptr, Qt::Window) { setObjectName(QStringLiteral("frm_EditorReservation")); }
    // "HideRepeats EditSerie ReservationID" of every showing.
    QStringList shows;
    std::function<void(EditorStandIn&)> onShow;

protected:
    void showEvent(QShowEvent*) override
    {
        shows << QStringLiteral("%1 %2 %3")
                     .arg(property("HideRepeats").toBool())
                     .arg(property("EditSerie").toBool())
                     .arg(property("ReservationID").toInt());
        if (onShow) onShow(*this);
    }
};

inline void clickChild(QWidget* parent, const char* name)
{
    QWidget* w = parent->findChild<QWidget*>(QLatin1String(name));
    ASSERT_TRUE(w) << name;
    clickNearCorner(w);
}

// The series dialog's answer by its button name ("btn_SelectSerie", "btn_SelectElement", "btn_Cancel").
inline ModalAnswer answerSeries(const char* button)
{
    return ModalAnswer([button](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frm_DialogSerie");
        clickChild(d, button);
    });
}

// A program folder with the build's pictures and the German language file, the settings of a fresh
// database (a time grid of 15 minutes, a default duration of 2 hours), two rooms with a table each, a fixed
// clock (Tuesday 15.12.2026, 18:00), the reservations list registered and made, a stand-in editor and
// recording print and mail calls. An unexpected message fails the test.
class ReservationsListFixture : public ::testing::Test
{
protected:
    static constexpr double Tuesday = 46371; // 15.12.2026

    void SetUp() override
    {
        linkProgramPictures(folder);
        linkLanguagePictures(folder);
        copyLanguageFile(folder);
        LoadSettings();
        GlobalState& g = globals();
        g.TimeGridHours = 0.25;
        g.DefaultDurationHours = 2;
        g.WorkingDate = Tuesday;
        g.CurrentVenueID = 0;
        g.CurrentVenueText = QStringLiteral("Alle Räume");
        oledate::setClock([] { return Tuesday + oledate::timeValue(18, 0, 0); });
        for (const char* s : {
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)",
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (2, 'Terrasse', -1, 20)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (1, 1, 'Tisch 1', 1, 4)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (2, 2, 'Tisch 2', 1, 4)",
             })
            ExecuteSQL(QLatin1String(s));

        RegisterPickerForms();
        RegisterReservationsListForms();
        SetFormFactory(QStringLiteral("frm_EditorReservation"), [this] {
            editor = new EditorStandIn;
            return editor;
        });
        ReservationsList::setPrintHook([this](int id) { printed << id; });
        ReservationsList::setMailHook([this](int id) { mailed << id; });
    }
    void TearDown() override
    {
        UnloadSharedForms();
        ReservationsList::setPrintHook({});
        ReservationsList::setMailHook({});
        oledate::setClock({});
        unloadPictures();
    }

    // Makes and shows the list, as the main window does at its start.
    ReservationsList& open()
    {
        view = qobject_cast<ReservationsList*>(SharedForm(QStringLiteral("frm_Reservations")));
        EXPECT_TRUE(view);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return *view;
    }

    // A reservation on the working day from the hours `from` to `to` (past 24 the next day; to < 0 no end)
    // at table 1 (room 1) or table 2 (room 2).
    static int add(double from, double to, const QString& client = QStringLiteral("Anna Berger"), int table = 1,
                   int parent = 0, const QString& prefs = QString(), int active = -1, double day = Tuesday)
    {
        const int id = GetNewID(QStringLiteral("tbl_Reservations"), QStringLiteral("ReservationID"));
        const QString end = to < 0 ? QStringLiteral("NULL") : SqlDate(day + to / 24.0);
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, "
                                  "Persons, State, RepParentID, ListDate, ListClient, LastName, ListPersons, "
                                  "ListReserved, ListState, Prefs) VALUES (%1, %2, %3, %4, 4, 1, %5, ?, ?, ?, '4', "
                                  "?, 'Reserviert', ?)")
                       .arg(id)
                       .arg(active)
                       .arg(SqlDate(day + from / 24.0), end)
                       .arg(parent),
                   {Variant(fmt::shortTime(day + from / 24.0)), Variant(client), Variant(client.section(' ', -1)),
                    Variant(table == 1 ? QStringLiteral("Tisch 1") : QStringLiteral("Tisch 2")), Variant(prefs)});
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (%1, %2)")
                       .arg(id)
                       .arg(table));
        return id;
    }

    // The IDs the list shows, in its order.
    QList<int> listed()
    {
        QList<int> ids;
        ListModel& l = view->list();
        for (int pos = 1; pos <= l.RecordCount(); ++pos)
            ids << l.GetIDFromPos(pos);
        return ids;
    }
    // Shows the window (hours) and lists it.
    void window(double from, double to)
    {
        view->ShowTimeBar(Variant(from), Variant(to));
        view->SetTimeFilter();
    }
    // Clicks the row with the ID in the list; the cursor and the selection go there.
    void choose(int id)
    {
        ListModel& l = view->list();
        const int pos = l.GetRowPos(Variant(id));
        ASSERT_GT(pos, 0) << "row " << id << " not listed";
        auto* dbl = view->findChild<DbList*>(QStringLiteral("dbl_Reservations"));
        QTest::mouseClick(dbl, Qt::LeftButton, {}, rowPoint(pos));
        ASSERT_EQ(l.CursorID().toLong(), id);
    }
    QPoint rowPoint(int pos) const
    {
        return QPoint(60, 2 + view->list().GetHeaderHeight() + (pos - 1) * view->list().RowHeight() + 10);
    }
    static int count(const QString& where)
    {
        return GetRecordCount(QStringLiteral("tbl_Reservations")) == 0
                   ? 0
                   : OpenRecordset(QStringLiteral("SELECT * FROM tbl_Reservations WHERE ") + where).RecordCount();
    }
    QWidget* child(const char* name) const { return view->findChild<QWidget*>(QLatin1String(name)); }
    void click(const char* name) { clickChild(view, name); }
    QString text(const char* name) const { return view->findChild<QLabel*>(QLatin1String(name))->text(); }

    TempProgramFolder folder;
    FakeMessages messages;
    ReservationsList* view = nullptr;
    EditorStandIn* editor = nullptr;
    QList<int> printed;
    QList<int> mailed;
};

} // namespace tbn::test
