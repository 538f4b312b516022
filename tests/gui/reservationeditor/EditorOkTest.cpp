// OK of the reservation editor: the customer checks in their order, the question about repeats edited
// alone, the clash, a failing save, and what a save writes and refreshes, also of a series with a cancelled
// date.
#include "EditorFixture.h"

#include "data/Settings.h"
#include "main/DateSelector.h"

using namespace tbn;
using test::at;

namespace {

class EditorOkTest : public test::EditorFixture
{
protected:
    // Fills the customer entries OK requires.
    void fillCustomer()
    {
        step(w<DbCombo>("drp_Salutation"), 1);
        type(box("tbx_LastName"), "Müller");
        type(box("tbx_Phone"), "0228 123");
    }
    // Clicks OK; the click itself takes the focus from the field being edited.
    void ok() { click(w("btn_OK")); }
    // A weekly series 20 of customer 7 on table 3 with repeats 21 and 22, 22 edited alone.
    void storeSeriesWithARepeatEditedAlone()
    {
        for (const char* statement : {
                 "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                 "RepParentID, "
                 "Recurrency, Repetitions, RepModified, Active) VALUES (20, 7, '2027-01-04 12:00:00', "
                 "'2027-01-04 13:30:00', 4, 1, 0, 4, 2, 0, -1)",
                 "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                 "RepParentID, "
                 "Recurrency, Repetitions, RepModified, Active) VALUES (21, 7, '2027-01-11 12:00:00', "
                 "'2027-01-11 13:30:00', 4, 1, 20, 1, 0, 0, -1)",
                 "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                 "RepParentID, "
                 "Recurrency, Repetitions, RepModified, Active) VALUES (22, 7, '2027-01-18 18:00:00', "
                 "'2027-01-18 19:00:00', 4, 1, 20, 1, 0, -1, -1)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (20, 3)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (21, 3)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (22, 3)",
             })
            execute(QString::fromUtf8(statement));
    }
};

} // namespace

TEST_F(EditorOkTest, TheCustomerChecksComeInOrderEachWithItsMessageAndTheFocusOnTheField)
{
    ASSERT_TRUE(openNew());
    struct Check
    {
        std::function<void()> before;
        const char* message;
        const char* focus;
    };
    const Check checks[] = {
        {[] {}, "Bitte wählen Sie eine Anrede aus.", "drp_Salutation"},
        {[this] {
             step(w<DbCombo>("drp_Salutation"), 1);
             type(box("tbx_LastName"), "   ");
         },
         "Bitte geben Sie einen Nachnamen ein.", "tbx_LastName"},
        {[this] { type(box("tbx_LastName"), "Müller"); }, "Bitte geben Sie eine Telefon- oder eine Mobilnummer ein.",
         "tbx_Phone"},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.message);
        check.before();
        messages.expect(test::FakeMessages::Info);
        ok();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Angaben unvollständig");
        EXPECT_EQ(messages.shown()[0].message, QString::fromUtf8(check.message));
        messages.clear();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QWidget* expected = w(check.focus);
        EXPECT_TRUE(focused == expected || expected->isAncestorOf(focused)) << focused->objectName().toStdString();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(count("tbl_Reservations"), 0);
    }
    // A mobile number alone suffices.
    type(box("tbx_Mobile"), "0170 2");
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(count("tbl_Reservations"), 1);
}

TEST_F(EditorOkTest, ANewBookingIsSavedWithANewCustomerAndTheViewInUseIsRefreshed)
{
    test::StandInCustomers customers;
    customers.list->model().ChangeRecordset();
    const auto listBefore = customers.list->model().RecordSet();
    ASSERT_TRUE(openNew());
    fillCustomer();
    click(pref(3));
    // Weekly chosen but no count: a single reservation.
    step(w<DbCombo>("drp_Interval"), 3);
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT ClientID, SalutationFX, LastName, Phone, MutUser FROM tbl_Clients WHERE ClientID=9"),
              QStringList{"9|1|Müller|0228 123|Eva"});
    EXPECT_EQ(rows("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=9"), QStringList{"3"});
    EXPECT_EQ(rows("SELECT ReservationID, ClientFX, BeginDate, EndDate, Persons, Recurrency, Repetitions, ListState "
                   "FROM tbl_Reservations"),
              QStringList{"1|9|04.01.2027 19:00:00|04.01.2027 21:00:00|6|1|0|Reserviert"});
    EXPECT_EQ(rows("SELECT VenueObjectFX FROM tbl_ResvObjects ORDER BY ResvObjectID"), (QStringList{"1", "2"}));
    EXPECT_EQ(editor->ReservationID(), 1);
    EXPECT_EQ(editor->CustomerID(), 9);
    EXPECT_EQ(availability->calls, QStringList{"SetTimeFilter(false)"});
    EXPECT_NE(customers.list->model().RecordSet(), listBefore);
    EXPECT_EQ(customers.list->model().RecordCount(), 3);
}

TEST_F(EditorOkTest, AClashNamesItsDayAndTimeAndNothingIsSaved)
{
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Active, RepParentID) VALUES "
            "(5, 8, '2027-01-18 20:30:00', '2027-01-18 22:00:00', -1, 0)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (5, 2)");
    ASSERT_TRUE(openNew());
    fillCustomer();
    step(w<DbCombo>("drp_Interval"), 3);
    typeAndLeave("tbx_Repetitions", "3");
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Tische bereits reserviert");
    EXPECT_EQ(messages.shown()[0].message, "Die gewählten Tische sind am Montag, 18. Januar 2027 um 20:30 Uhr bereits "
                                           "reserviert.\r\nBitte wählen Sie eine andere Zeit oder andere Tische.");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("tbx_LastName")->Text(), "Müller");
    EXPECT_EQ(count("tbl_Reservations"), 1);
    EXPECT_EQ(count("tbl_Clients"), 2);
    EXPECT_TRUE(availability->calls.isEmpty());
}

TEST_F(EditorOkTest, AFailingSaveShowsTheDescriptionWritesNothingAndKeepsTheEntries)
{
    execute("CREATE TRIGGER no_links BEFORE INSERT ON tbl_ResvObjects BEGIN SELECT RAISE(ABORT, 'Platte voll'); END");
    ASSERT_TRUE(openNew());
    fillCustomer();
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_TRUE(messages.shown()[0].message.contains("Platte voll")) << messages.shown()[0].message.toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("tbx_LastName")->Text(), "Müller");
    EXPECT_EQ(editor->ReservationID(), 0);
    EXPECT_EQ(editor->CustomerID(), 0);
    EXPECT_EQ(count("tbl_Reservations"), 0);
    EXPECT_EQ(count("tbl_Clients"), 2);
    EXPECT_EQ(count("tbl_ClientsPrefs"), 2);
    EXPECT_TRUE(availability->calls.isEmpty());

    // Once the cause is gone the same entries save.
    execute("DROP TRIGGER no_links");
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(count("tbl_Reservations"), 1);
}

TEST_F(EditorOkTest, AChangedSeriesWithRepeatsEditedAloneAsksFirstAndCancelKeepsEverything)
{
    storeSeriesWithARepeatEditedAlone();
    ASSERT_TRUE(open(false, true, QString(), 20));
    typeAndLeave("tbx_Repetitions", "3");
    messages.expect(test::FakeMessages::Question, 2);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Serie neu erstellen");
    messages.clear();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(rows("SELECT ReservationID FROM tbl_Reservations ORDER BY 1"), (QStringList{"20", "21", "22"}));

    messages.expect(test::FakeMessages::Question, 6);
    ok();
    EXPECT_FALSE(editor->isVisible());
    // Written anew: a parent with a new key and three new repeats; the repeat edited alone is gone.
    EXPECT_EQ(rows("SELECT ReservationID, RepParentID, BeginDate FROM tbl_Reservations ORDER BY BeginDate"),
              (QStringList{"23|0|04.01.2027 12:00:00", "24|23|11.01.2027 12:00:00", "25|23|18.01.2027 12:00:00",
                           "26|23|25.01.2027 12:00:00"}));
    EXPECT_EQ(editor->ReservationID(), 23);
}

TEST_F(EditorOkTest, ASeriesWrittenAnewKeepsItsCancelledDatesCancelled)
{
    // The weekly series 20 of customer 7 on table 3, Mondays 12:00-13:30, with a third repeat 23 on the 25th;
    // the 18th (22) is only edited alone when the case says so. The list cancelled the 18th ("Nur dieser
    // Termin"); Paul Adler has table 3 on 1 February at 12:00.
    // Every reservation in date order; the keys of the series as "P" (its parent) and "P+n".
    const auto reservations = [](int parent = 0) {
        QStringList out;
        for (const QString& row :
             rows("SELECT ReservationID, RepParentID, RepModified, Active, BeginDate, EndDate, "
                  "Persons, Repetitions FROM tbl_Reservations ORDER BY BeginDate, ReservationID")) {
            QStringList values = row.split('|');
            for (int i : {0, 1})
                if (parent && values[i].toInt() >= parent)
                    values[i] = values[i].toInt() == parent ? "P" : QString("P+%1").arg(values[i].toInt() - parent);
            out << values.join('|');
        }
        return out;
    };
    const struct
    {
        const char* name;
        bool editedAlone;
    } cases[] = {{"written by the series", false}, {"edited alone before", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM tbl_Reservations");
        execute("DELETE FROM tbl_ResvObjects");
        storeSeriesWithARepeatEditedAlone();
        execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                "RepParentID, Recurrency, Repetitions, RepModified, Active) VALUES (23, 7, '2027-01-25 12:00:00', "
                "'2027-01-25 13:30:00', 4, 1, 20, 1, 0, 0, -1)");
        execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (23, 3)");
        execute("UPDATE tbl_Reservations SET Repetitions=3 WHERE ReservationID=20");
        if (!c.editedAlone)
            execute("UPDATE tbl_Reservations SET RepModified=0, BeginDate='2027-01-18 12:00:00', "
                    "EndDate='2027-01-18 13:30:00' WHERE ReservationID=22");
        execute("UPDATE tbl_Reservations Set Active=0 WHERE ReservationID=22");
        execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                "RepParentID, Recurrency, Repetitions, RepModified, Active) VALUES (5, 8, '2027-02-01 12:00:00', "
                "'2027-02-01 14:00:00', 2, 1, 0, 1, 0, 0, -1)");
        execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (5, 3)");
        const QStringList before = reservations();
        const QStringList linksBefore = rows("SELECT * FROM tbl_ResvObjects ORDER BY 1");

        // One date more would take Adler's table: refused, nothing changes.
        ASSERT_TRUE(open(false, true, QString(), 20));
        typeAndLeave("tbx_Repetitions", "4");
        if (c.editedAlone) messages.expect(test::FakeMessages::Question, 6);
        messages.expect(test::FakeMessages::Error);
        ok();
        ASSERT_EQ(messages.shown().size(), c.editedAlone ? 2u : 1u);
        EXPECT_EQ(messages.shown().back().message, "Die gewählten Tische sind am Montag, 1. Februar 2027 um 12:00 Uhr "
                                                   "bereits reserviert.\r\nBitte wählen Sie eine andere Zeit oder "
                                                   "andere Tische.");
        messages.clear();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(reservations(), before);
        EXPECT_EQ(rows("SELECT * FROM tbl_ResvObjects ORDER BY 1"), linksBefore);

        // The old count typed again: the series is written anew, and the 18th stays cancelled.
        typeAndLeave("tbx_Repetitions", "3");
        if (c.editedAlone) messages.expect(test::FakeMessages::Question, 6);
        ok();
        messages.clear();
        EXPECT_FALSE(editor->isVisible());
        int parent = editor->ReservationID();
        EXPECT_EQ(reservations(parent), (QStringList{"P|0|False|True|04.01.2027 12:00:00|04.01.2027 13:30:00|4|3",
                                                     "P+1|P|False|True|11.01.2027 12:00:00|11.01.2027 13:30:00|4|0",
                                                     "P+2|P|False|False|18.01.2027 12:00:00|18.01.2027 13:30:00|4|0",
                                                     "P+3|P|False|True|25.01.2027 12:00:00|25.01.2027 13:30:00|4|0",
                                                     "5|0|False|True|01.02.2027 12:00:00|01.02.2027 14:00:00|2|0"}));

        // Two dates fewer: the 18th is still a date of the series, and still cancelled.
        ASSERT_TRUE(open(false, true, QString(), parent));
        typeAndLeave("tbx_Repetitions", "2");
        ok();
        EXPECT_FALSE(editor->isVisible());
        parent = editor->ReservationID();
        EXPECT_EQ(reservations(parent), (QStringList{"P|0|False|True|04.01.2027 12:00:00|04.01.2027 13:30:00|4|2",
                                                     "P+1|P|False|True|11.01.2027 12:00:00|11.01.2027 13:30:00|4|0",
                                                     "P+2|P|False|False|18.01.2027 12:00:00|18.01.2027 13:30:00|4|0",
                                                     "5|0|False|True|01.02.2027 12:00:00|01.02.2027 14:00:00|2|0"}));
    }
}

TEST_F(EditorOkTest, AStoredReservationWithoutBeginOrEndOpensWithTheMissingTimeEmpty)
{
    // Customer 7 on table 3; the schema lets either date be Null and a restore keeps such rows.
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, Active) VALUES (30, 7, NULL, '2027-01-04 13:30:00', 4, 1, 0, 1, 0, -1)");
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, Active) VALUES (31, 7, '2027-01-05 12:00:00', NULL, 4, 1, 0, 1, 0, -1)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (30, 3)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (31, 3)");

    // No begin: day and start empty, and OK asks for the day until one is given.
    ASSERT_TRUE(open(false, true, QString(), 30));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "");
    EXPECT_EQ(label("lbl_ReservationDate"), "Datum: ");
    EXPECT_EQ(box("tbx_LastName")->Text(), "Bergmann");
    // Passing the empty fields asks nothing.
    leave(box("tbx_ResvDate"));
    leave(box("tbx_TimeFrom"));
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Ungültiges Datum");
    messages.clear();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(w("tbx_ResvDate")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(rows("SELECT BeginDate FROM tbl_Reservations WHERE ReservationID=30"), QStringList{""});
    typeAndLeave("tbx_ResvDate", "6.1.2027");
    // A day alone is not yet a begin: OK asks for the start time.
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Ungültige Zeit");
    messages.clear();
    EXPECT_TRUE(w("tbx_TimeFrom")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(rows("SELECT BeginDate FROM tbl_Reservations WHERE ReservationID=30"), QStringList{""});
    typeAndLeave("tbx_TimeFrom", "18:00");
    // Its stored end lies before the day given: the default duration, 30 minutes, until another is picked.
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 1);
    step(w<DbCombo>("drp_Duration"), 3);
    EXPECT_EQ(editor->ResvMinutes(), 120);
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT BeginDate, EndDate FROM tbl_Reservations WHERE ReservationID=30"),
              QStringList{"06.01.2027 18:00:00|06.01.2027 20:00:00"});

    // No end: the booking is given the default duration of the settings (30 minutes here).
    ASSERT_TRUE(open(false, true, QString(), 31));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "05.01.2027");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "12:00");
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 1);
    EXPECT_EQ(label("lbl_ReservationDate"), "Datum: Dienstag, 5. Januar 2027 (12:00 - 12:30)");
}

TEST_F(EditorOkTest, ABookingStoredWithoutALengthRunsToItsStoredEndOrForTheDefaultDuration)
{
    // The settings' default duration: one hour.
    execute("UPDATE tbl_Settings SET DurationFX=2");
    LoadSettings();
    struct Case
    {
        const char* what;
        const char* begin; // stored; nullptr for none
        const char* end;
        const char* day; // typed; nullptr for none
        const char* start;
        int durationShown; // the row the duration combo shows before OK
        const char* summary;
        const char* stored;
    };
    const Case cases[] = {
        {"no end", "2027-01-05 19:30:00", nullptr, nullptr, nullptr, 2, "(19:30 - 20:30)",
         "05.01.2027 19:30:00|05.01.2027 20:30:00"},
        {"an end at its begin", "2027-01-05 19:00:00", "2027-01-05 19:00:00", nullptr, nullptr, 2, "(19:00 - 20:00)",
         "05.01.2027 19:00:00|05.01.2027 20:00:00"},
        {"no begin, given one before its end", nullptr, "2027-01-05 21:00:00", "5.1.2027", "19:00", 4,
         "(19:00 - 21:00)", "05.01.2027 19:00:00|05.01.2027 21:00:00"},
        {"no begin, given one after its end", nullptr, "2027-01-05 21:00:00", "5.1.2027", "22:00", 2, "(22:00 - 23:00)",
         "05.01.2027 22:00:00|05.01.2027 23:00:00"},
        {"no begin, given one more than a day before its end", nullptr, "2027-01-05 21:00:00", "4.1.2027", "19:00", 2,
         "(19:00 - 20:00)", "04.01.2027 19:00:00|04.01.2027 20:00:00"},
    };
    const auto sqlDate = [](const char* date) { return date ? QString("'%1'").arg(date) : QString("NULL"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM tbl_Reservations");
        execute("DELETE FROM tbl_ResvObjects");
        execute(QString("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, "
                        "RepParentID, Recurrency, Repetitions, Active) VALUES (40, 7, %1, %2, 4, 1, 0, 1, 0, -1)")
                    .arg(sqlDate(c.begin), sqlDate(c.end)));
        execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (40, 3)");
        ASSERT_TRUE(open(false, true, QString(), 40));
        if (c.day) {
            typeAndLeave("tbx_ResvDate", c.day);
            typeAndLeave("tbx_TimeFrom", c.start);
        }
        EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), c.durationShown);
        EXPECT_TRUE(label("lbl_ReservationDate").endsWith(c.summary)) << label("lbl_ReservationDate").toStdString();
        ok();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(rows("SELECT BeginDate, EndDate FROM tbl_Reservations WHERE ReservationID=40"),
                  QStringList{c.stored});
    }
}

TEST_F(EditorOkTest, WithoutADefaultDurationOkAsksForADurationUntilOneIsChosen)
{
    // Settings that named no duration row leave no default duration.
    globals().DefaultDurationHours = 0;
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, Active) VALUES (41, 7, '2027-01-05 19:30:00', NULL, 4, 1, 0, 1, 0, -1)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (41, 3)");
    ASSERT_TRUE(open(false, true, QString(), 41));
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 0);
    messages.expect(test::FakeMessages::Info);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Angaben unvollständig");
    EXPECT_EQ(messages.shown()[0].message, "Bitte wählen Sie eine Dauer aus.");
    messages.clear();
    EXPECT_TRUE(editor->isVisible());
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == w("drp_Duration") || w("drp_Duration")->isAncestorOf(focused));
    EXPECT_EQ(rows("SELECT BeginDate, EndDate FROM tbl_Reservations WHERE ReservationID=41"),
              QStringList{"05.01.2027 19:30:00|"});

    step(w<DbCombo>("drp_Duration"), 2);
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT BeginDate, EndDate FROM tbl_Reservations WHERE ReservationID=41"),
              QStringList{"05.01.2027 19:30:00|05.01.2027 20:30:00"});
}

TEST_F(EditorOkTest, ADayOrASeriesPastTheYear9999IsRefusedAsAnInvalidDate)
{
    struct Case
    {
        const char* what;
        std::function<void()> enter;
        // What is stored after OK: nothing when OK refused, the day before when the field refused the new one.
        QStringList stored;
    };
    const Case cases[] = {
        {"a booking that ends past 9999",
         [this] {
             typeAndLeave("tbx_ResvDate", "31.12.9999");
             typeAndLeave("tbx_TimeFrom", "23:00");
         },
         {}},
        {"a series whose last occurrence passes 9999",
         [this] {
             typeAndLeave("tbx_ResvDate", "29.12.9999");
             step(w<DbCombo>("drp_Interval"), 1);
             typeAndLeave("tbx_Repetitions", "3");
         },
         {}},
        {"a day typed on which the booking would end past 9999",
         [this] {
             typeAndLeave("tbx_TimeFrom", "23:00");
             typeAndLeave("tbx_ResvDate", "31.12.9999");
             EXPECT_EQ(box("tbx_ResvDate")->Text(), "04.01.2027");
         },
         {"04.01.2027 23:00:00|05.01.2027 01:00:00"}},
        {"a day picked on which the booking would end past 9999",
         [this] {
             typeAndLeave("tbx_TimeFrom", "23:00");
             test::ModalAnswer answer([](QDialog* dialog) {
                 auto* picker = qobject_cast<DateSelector*>(dialog);
                 ASSERT_TRUE(picker);
                 picker->setSelectedDate(at(9999, 12, 31));
                 picker->hide();
             });
             click(w("btn_Calendar"));
             EXPECT_TRUE(answer.answered());
             EXPECT_EQ(box("tbx_ResvDate")->Text(), "04.01.2027");
         },
         {"04.01.2027 23:00:00|05.01.2027 01:00:00"}},
        {"a day past 9999 typed",
         [this] {
             typeAndLeave("tbx_ResvDate", "1.1.10000");
             EXPECT_EQ(box("tbx_ResvDate")->Text(), "04.01.2027");
         },
         {"04.01.2027 19:00:00|04.01.2027 21:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM tbl_Reservations");
        execute("DELETE FROM tbl_ResvObjects");
        execute("DELETE FROM tbl_Clients WHERE ClientID>8");
        ASSERT_TRUE(openNew());
        fillCustomer();
        messages.expect(test::FakeMessages::Error);
        c.enter();
        ok();
        EXPECT_EQ(messages.shown().size(), 1u);
        for (const auto& shown : messages.shown()) {
            EXPECT_EQ(shown.title, "Ungültiges Datum");
            EXPECT_EQ(shown.message, "Bitte geben Sie ein gültiges Datum ein, zum Beispiel 24.12.2026.");
        }
        messages.clear();
        EXPECT_EQ(rows("SELECT BeginDate, EndDate FROM tbl_Reservations"), c.stored);
        EXPECT_EQ(editor->isVisible(), c.stored.isEmpty());
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(w("tbx_ResvDate")->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(count("tbl_Clients"), 2);
        }
    }
}

TEST_F(EditorOkTest, ACancelledOrRefusedOkLeavesTheSeriesAsTheUserSetIt)
{
    storeSeriesWithARepeatEditedAlone();

    // The whole series with the count 0, the question answered with cancel; then the count 3.
    ASSERT_TRUE(open(false, true, QString(), 20));
    typeAndLeave("tbx_Repetitions", "0");
    messages.expect(test::FakeMessages::Question, 2);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    messages.clear();
    EXPECT_EQ(editor->ResvRecurrency(), 4);
    EXPECT_EQ(w<DbCombo>("drp_Interval")->ID().toLong(), 4);
    typeAndLeave("tbx_Repetitions", "3");
    messages.expect(test::FakeMessages::Question, 6);
    ok();
    messages.clear();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT RepParentID, Recurrency, Repetitions, BeginDate FROM tbl_Reservations ORDER BY BeginDate"),
              (QStringList{"0|4|3|04.01.2027 12:00:00", "23|1|0|11.01.2027 12:00:00", "23|1|0|18.01.2027 12:00:00",
                           "23|1|0|25.01.2027 12:00:00"}));

    // A new weekly booking with the count 0 refused by a clash; another day and the count 3.
    execute("DELETE FROM tbl_Reservations");
    execute("DELETE FROM tbl_ResvObjects");
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Active, RepParentID) VALUES "
            "(5, 8, '2027-01-04 20:00:00', '2027-01-04 22:00:00', -1, 0)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (5, 2)");
    ASSERT_TRUE(openNew());
    fillCustomer();
    step(w<DbCombo>("drp_Interval"), 3);
    messages.expect(test::FakeMessages::Error);
    ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Tische bereits reserviert");
    messages.clear();
    EXPECT_EQ(editor->ResvRecurrency(), 4);
    typeAndLeave("tbx_ResvDate", "5.1.2027");
    typeAndLeave("tbx_Repetitions", "3");
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT Recurrency, Repetitions, BeginDate FROM tbl_Reservations WHERE ReservationID<>5 "
                   "ORDER BY BeginDate"),
              (QStringList{"4|3|05.01.2027 19:00:00", "1|0|12.01.2027 19:00:00", "1|0|19.01.2027 19:00:00",
                           "1|0|26.01.2027 19:00:00"}));
}
