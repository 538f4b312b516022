#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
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
#include "main/PickerForms.h"
#include "main/TabView.h"
#include "main/TimeBar.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"
#include "reservations/EditorReservation.h"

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

// The availability view as the editor sees it: a tab view with the shown time window, recording the
// refreshes it is asked for.
class StandInAvailability : public QWidget, public TabView, public TimeBarHost
{
public:
    StandInAvailability()
    {
        setObjectName(QStringLiteral("frm_Availability"));
        RegisterForm(this);
    }
    void ShowResvHeader() override {}
    void SetTimeFilter(bool clearSelected) override
    {
        calls << QStringLiteral("SetTimeFilter(%1)").arg(clearSelected ? "true" : "false");
    }
    QStringList calls;
};

// The customers tab as far as the editor reaches it: its list "dbl_Customers" over all customers.
class StandInCustomers : public QWidget, public TabView
{
public:
    StandInCustomers()
    {
        setObjectName(QStringLiteral("frm_Customers"));
        list = new DbList(this, QStringLiteral("dbl_Customers"));
        list->model().setIDField(QStringLiteral("ClientID"));
        list->model().setSQLSelect(QStringLiteral("SELECT * FROM tbl_Clients"));
        RegisterForm(this);
    }
    DbList* list;
};

inline double at(int y, int m, int d, int h = 0, int min = 0)
{
    return oledate::fromDate(y, m, d) + oledate::timeValue(h, min, 0);
}

// A program folder with the lookups of a first start in German, the program's pictures, a fixed clock
// (Saturday 12 December 2026, 15:30), Monday 4 January 2027 as the working day, a room with tables 1
// (4 seats), 2 (2 seats) and 3 (6 seats), two customers, the pickers and the editor registered, and an
// availability view showing 19:00 to 21:00. An unexpected message fails the test.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        linkProgramPictures(folder);
        useLanguageFile(copyLanguageFile(folder));
        oledate::setClock([] { return at(2026, 12, 12, 15, 30); });
        ASSERT_TRUE(InitDatabase());
        GlobalState& g = globals();
        g.WorkingDate = at(2027, 1, 4);
        g.CurrentUserName = QStringLiteral("Eva");
        g.FormFadeTime = 0;
        g.ActiveMainView = 1;
        for (const char* statement : {
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Wintergarten', -1, 1)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (1, 1, 'Tisch 1', 1, 4)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (2, 1, 'Tisch 2', 1, 2)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (3, 1, 'Tisch 3', 1, 6)",
                 "INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammkunden')",
                 "INSERT INTO tbl_Clients (ClientID, SalutationFX, GroupFX, LastName, FirstName, Firm, Address, ZIP, "
                 "City, Country, Phone, Mobile, Fax, Email, Comments, ClientNo, Created, MutDate, MutUser) VALUES "
                 "(7, 2, 1, 'Bergmann', 'Ida', 'Atelier Berg', 'Ringstraße 5', '50667', 'Köln', 'Deutschland', "
                 "'0221 555', '0170 1', '0221 556', 'ida@example.de', 'mag es ruhig', 'K-7', "
                 "'2026-01-02 00:00:00', '2026-11-20 00:00:00', 'Otto')",
                 "INSERT INTO tbl_Clients (ClientID, SalutationFX, LastName, FirstName, Phone) "
                 "VALUES (8, 1, 'Adler', 'Paul', '0228 1')",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 1)",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 8)",
             })
            execute(QString::fromUtf8(statement));
        RegisterPickerForms();
        RegisterReservationEditorForms();
        availability = std::make_unique<StandInAvailability>();
        availability->GDATEFROM = oledate::timeValue(19, 0, 0);
        availability->GDATETO = oledate::timeValue(21, 0, 0);
    }
    void TearDown() override
    {
        UnloadSharedForms();
        availability.reset();
        oledate::setClock({});
        unloadPictures();
    }

    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }
    // The values of every row the query gives, a row a line, values joined by "|".
    static QStringList rows(const QString& query) { return queryRows(query); }
    static int count(const QString& table) { return rows("SELECT * FROM " + table).size(); }

    // Opens the editor as its callers do: the members in their order, then shown modeless.
    EditorReservation* open(bool hideRepeats, bool editSerie, const QString& objectIDs, int reservationID)
    {
        QWidget* form = SharedForm(QStringLiteral("frm_EditorReservation"));
        EXPECT_TRUE(form);
        if (!form) return nullptr;
        form->setProperty("HideRepeats", hideRepeats);
        form->setProperty("EditSerie", editSerie);
        if (!objectIDs.isEmpty()) form->setProperty("ObjectIDs", objectIDs);
        form->setProperty("ReservationID", reservationID);
        form->show();
        editor = qobject_cast<EditorReservation*>(form);
        // A reservation that is gone is reported and the editor does not show.
        if (!form->isVisible()) return editor;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        QApplication::setActiveWindow(form);
        return editor;
    }
    // A new booking of tables 1 and 2, as the availability view opens it.
    EditorReservation* openNew() { return open(false, true, QStringLiteral("1,2"), 0); }

    template <class T = QWidget> T* w(const char* name) const { return editor->findChild<T*>(QLatin1String(name)); }
    TextBox* box(const char* name) const { return w<TextBox>(name); }
    QString label(const char* name) const { return w<QLabel>(name)->text(); }
    ImageCheck* pref(int i) const
    {
        for (QWidget* e : findControlArray(editor, QStringLiteral("lbl_Prefs")))
            if (controlIndex(e) == i) return qobject_cast<ImageCheck*>(e);
        return nullptr;
    }

    // Types into the field as the user does (its text replaced); umlauts through key events with their text.
    static void type(TextBox* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->setSelStart(0);
        field->setSelLength(field->Text().size());
        QTest::keyClick(field->editor(), Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(field->editor(), QString(c));
            else
                QTest::sendKeyEvent(QTest::Click, field->editor(), Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }
    // Leaves the field for another control of the form.
    void leave(TextBox* field) const
    {
        TextBox* other = field == box("tbx_Comments") ? box("tbx_ClientNo") : box("tbx_Comments");
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void typeAndLeave(const char* name, const QString& text)
    {
        type(box(name), text);
        leave(box(name));
    }
    // Steps the combo by the Down (or, negative, the Up) key as often as given: each step is the user's pick.
    static void step(DbCombo* combo, int steps)
    {
        combo->tbx_Text()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(combo->tbx_Text(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    static void click(QWidget* widget) { clickNearCorner(widget); }

    TempProgramFolder folder;
    FakeMessages messages;
    std::unique_ptr<StandInAvailability> availability;
    EditorReservation* editor = nullptr;
};

} // namespace tbn::test
