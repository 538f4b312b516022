// The reservation editor: loading a new or a stored reservation, the field handlers, the repeat fields,
// the customer search and picking, the date picker, and leaving without saving.
#include "EditorFixture.h"

#include "main/DateSelector.h"
#include "platform/Formats.h"

using namespace tbn;
using test::at;

namespace {

using EditorReservationTest = test::EditorFixture;

// A stored weekly series of customer 7 on table 3: Monday 4 January 2027, 12:00-13:30, four persons,
// state 2, with one repeat on the 11th.
void storeSeries()
{
    // Row 20 is the series parent (RepParentID 0, Recurrency 4, Repetitions 1) and row 21 is its
    // single repeat (RepParentID 20, Repetitions 0); each row is linked to venue object 3 through
    // tbl_ResvObjects.
    for (const char* statement : {
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (20, 7, '2027-01-04 12:00:00', "
             "'2027-01-04 13:30:00', 4, 2, 0, 4, 1, 0, -1)",
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (21, 7, '2027-01-11 12:00:00', "
             "'2027-01-11 13:30:00', 4, 2, 20, 1, 0, 0, -1)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (20, 3)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (21, 3)",
         })
        globals().DBConnection.Execute(QString::fromUtf8(statement));
}

} // namespace

TEST_F(EditorReservationTest, ANewBookingProposesTheViewsWindowTheSeatsAndNoCustomer)
{
    // The defaults checked below come from the fixture's availability state: 4 January 2027, 19:00
    // to 21:00, six persons, tables 1 and 2.
    ASSERT_TRUE(openNew());
    EXPECT_EQ(label("lbl_Title"), "NEUE RESERVATION");
    EXPECT_EQ(editor->windowTitle(), "Neue Reservation");
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "04.01.2027");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "19:00");
    EXPECT_EQ(box("tbx_Persons")->Text(), "6");
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 4); // 120 minutes
    EXPECT_EQ(w<DbCombo>("drp_State")->ID().toLong(), 1);
    // Interval ID 1 is the entry that hides the repeat count, so the interval drop-down shows
    // while the count box and its label stay hidden.
    EXPECT_EQ(w<DbCombo>("drp_Interval")->ID().toLong(), 1);
    EXPECT_TRUE(w("drp_Interval")->isVisible());
    EXPECT_FALSE(w("tbx_Repetitions")->isVisible());
    EXPECT_FALSE(w("lbl_Rep")->isVisible());
    EXPECT_EQ(editor->CustomerID(), 0);
    // Only text boxes with a non-empty Tag are checked, so every tagged field must start empty;
    // the streamed object name identifies a box that fails.
    for (TextBox* field : editor->findChildren<TextBox*>())
        if (!field->Tag().isEmpty()) EXPECT_EQ(field->Text(), "") << field->objectName().toStdString();
    EXPECT_EQ(w<DbCombo>("drp_Salutation")->ID().toLong(), 0);
    // All eight preference boxes must exist, be unchecked and be visible, because each preference
    // has text in the fixture's tbl_Prefs.
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(pref(i));
        EXPECT_EQ(pref(i)->Value(), 0);
        EXPECT_TRUE(pref(i)->isVisible());
    }
    EXPECT_EQ(pref(1)->Caption(), "Fensterplatz ");
    EXPECT_EQ(label("lbl_Venue"), "Raum: Wintergarten");
    EXPECT_EQ(label("lbl_ReservationDate"), "Datum: Montag, 4. Januar 2027 (19:00 - 21:00)");
    EXPECT_EQ(label("lbl_Persons"), "Personen: 6");
    EXPECT_EQ(label("lbl_Objects"), "Tische: Tisch 1, Tisch 2");
    EXPECT_EQ(label("lbl_State"), "Status: Reserviert");
    EXPECT_EQ(label("lbl_Repetitions"), "Wiederholung: keine Wiederholung");
    // A booking that was never stored has no change date, so the label stays empty.
    EXPECT_EQ(label("lbl_MutDate"), "");
}

TEST_F(EditorReservationTest, AWindowEndingAtMidnightEndsOnTheNextDayAndAPreferenceWithoutTextIsHidden)
{
    // With the view's end at 0 the window ends at midnight, which the editor places on 5 January:
    // 19:00 to 24:00 is 300 minutes, which is duration entry 7.
    availability->GDATETO = 0;
    // A preference text of only spaces counts as no text, so box 3 is hidden while box 4 stays
    // visible.
    execute("UPDATE tbl_Prefs SET PrefText='  ' WHERE PrefID=3");
    ASSERT_TRUE(openNew());
    EXPECT_NEAR(editor->ResvEnd(), at(2027, 1, 5), 1e-6);
    EXPECT_EQ(editor->ResvMinutes(), 300);
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 7); // 5 hours
    EXPECT_FALSE(pref(3)->isVisible());
    EXPECT_TRUE(pref(4)->isVisible());
}

TEST_F(EditorReservationTest, AStoredReservationLoadsItsValuesAndItsCustomer)
{
    storeSeries();
    // Loads the stored series parent, row 20.
    ASSERT_TRUE(open(false, true, QString(), 20));
    EXPECT_EQ(label("lbl_Title"), "RESERVATION BEARBEITEN");
    EXPECT_EQ(editor->ObjectIDs(), "3");
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "04.01.2027");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "12:00");
    EXPECT_EQ(w<DbCombo>("drp_Duration")->ID().toLong(), 3); // 90 minutes
    EXPECT_EQ(w<DbCombo>("drp_State")->ID().toLong(), 2);
    EXPECT_EQ(w<DbCombo>("drp_Interval")->ID().toLong(), 4);
    EXPECT_TRUE(w("tbx_Repetitions")->isVisible());
    EXPECT_EQ(box("tbx_Repetitions")->Text(), "1");
    // Loading the stored recurrency and count must not flag the series as changed; only typing
    // does, as a later test checks.
    EXPECT_FALSE(editor->SerieChanged());
    EXPECT_EQ(editor->CustomerID(), 7);
    EXPECT_EQ(box("tbx_LastName")->Text(), "Bergmann");
    EXPECT_EQ(w<DbCombo>("drp_Groups")->Text(), "Stammkunden");
    // Unlike the new booking, a stored record fills the change date and user labels.
    EXPECT_EQ(label("lbl_MutDate"), "Geändert am Freitag, 20. November 2026");
    EXPECT_EQ(label("lbl_MutUser"), "Geändert von Otto");
    // One repetition plus the first date gives 2 reservations.
    EXPECT_EQ(label("lbl_Repetitions"), "Wiederholung: wöchentlich, 2 Reservationen");

    // One element alone: the repeat fields are hidden.
    ASSERT_TRUE(open(true, false, QString(), 21));
    // Opening repeat 21 on its own hides the interval, the count and the caption with control
    // index 20.
    EXPECT_FALSE(w("drp_Interval")->isVisible());
    EXPECT_FALSE(w("tbx_Repetitions")->isVisible());
    for (QWidget* caption : findControlArray(editor, "Label"))
        if (controlIndex(caption) == 20) EXPECT_FALSE(caption->isVisible());
    // The date shown is the repeat's own, 11 January, not the parent's.
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "11.01.2027");
}

TEST_F(EditorReservationTest, AReservationThatIsGoneIsReportedAndTheEditorCloses)
{
    // The error is expected before opening because the missing ID 99 is reported while open runs.
    messages.expect(test::FakeMessages::Error);
    ASSERT_TRUE(open(false, true, QString(), 99));
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Reservation nicht gefunden");
}

TEST_F(EditorReservationTest, PersonsTakeWholeGermanNumbersAndARefusedEntryBringsThePreviousNumberBack)
{
    ASSERT_TRUE(openNew());
    // "2,6" is read with the German decimal comma as 2.6 and made whole, giving 3.
    typeAndLeave("tbx_Persons", "2,6");
    EXPECT_EQ(editor->ResvPersons(), 3);
    EXPECT_EQ(label("lbl_Persons"), "Personen: 3");
    // Zero, empty, a word, a dot decimal and a negative number are all refused; each one must give
    // exactly one error and put the last accepted value, 3, back in the box.
    for (const char* refused : {"0", "", "viele", "1.1", "-2"}) {
        SCOPED_TRACE(refused);
        messages.expect(test::FakeMessages::Error);
        typeAndLeave("tbx_Persons", QString::fromLatin1(refused));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Ungültige Personenzahl");
        EXPECT_EQ(messages.shown()[0].message, "Bitte geben Sie eine Personenzahl von mindestens 1 ein.");
        // Clearing the recorded messages keeps the size check at one for the next case.
        messages.clear();
        EXPECT_EQ(box("tbx_Persons")->Text(), "3");
        EXPECT_EQ(editor->ResvPersons(), 3);
    }
}

TEST_F(EditorReservationTest, DayStartTimeAndDurationMoveTheBookingAndKeepItsLength)
{
    ASSERT_TRUE(openNew());
    // The short date is padded to two-digit day and month; the start keeps 19:00 and the end moves
    // with it to 21:00.
    typeAndLeave("tbx_ResvDate", "8.1.2027");
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "08.01.2027");
    EXPECT_NEAR(editor->ResvBegin(), at(2027, 1, 8, 19), 1e-6);
    EXPECT_NEAR(editor->ResvEnd(), at(2027, 1, 8, 21), 1e-6);

    // 23:15 plus 120 minutes crosses midnight to 01:15 on 9 January, while the summary shows only
    // the times.
    typeAndLeave("tbx_TimeFrom", "23:15");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "23:15");
    EXPECT_NEAR(editor->ResvEnd(), at(2027, 1, 9, 1, 15), 1e-6);
    EXPECT_EQ(label("lbl_ReservationDate"), "Datum: Freitag, 8. Januar 2027 (23:15 - 01:15)");

    // Moving the duration one entry forward gives 180 minutes, so the end becomes 23:15 + 3 h =
    // 02:15 on the 9th.
    step(w<DbCombo>("drp_Duration"), 1); // 2 hours -> 3 hours
    EXPECT_EQ(editor->ResvMinutes(), 180);
    EXPECT_NEAR(editor->ResvEnd(), at(2027, 1, 9, 2, 15), 1e-6);

    step(w<DbCombo>("drp_State"), 1);
    EXPECT_EQ(editor->ResvState(), 2);
    EXPECT_EQ(label("lbl_State"), "Status: Bestätigt");

    struct Case
    {
        const char* field;
        const char* typed;
        const char* title;
        const char* restored;
    };
    // 31 February does not exist; every refused date or time restores the last accepted text and
    // leaves the begin at 23:15 on the 8th.
    for (const Case& c : {Case{"tbx_ResvDate", "31.02.2027", "Ungültiges Datum", "08.01.2027"},
                          Case{"tbx_ResvDate", "morgen", "Ungültiges Datum", "08.01.2027"},
                          Case{"tbx_TimeFrom", "25:00", "Ungültige Zeit", "23:15"},
                          Case{"tbx_TimeFrom", "abends", "Ungültige Zeit", "23:15"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        messages.expect(test::FakeMessages::Error);
        typeAndLeave(c.field, QString::fromLatin1(c.typed));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, QString::fromUtf8(c.title));
        messages.clear();
        EXPECT_EQ(box(c.field)->Text(), c.restored);
        EXPECT_NEAR(editor->ResvBegin(), at(2027, 1, 8, 23, 15), 1e-6);
    }
}

TEST_F(EditorReservationTest, TheIntervalShowsAndHidesTheCountAndTheSummaryWaitsForTheCount)
{
    ASSERT_TRUE(openNew());
    auto* interval = w<DbCombo>("drp_Interval");
    // Three steps forward from ID 1 land on interval ID 4, the weekly entry.
    step(interval, 3);
    EXPECT_EQ(interval->ID().toLong(), 4);
    // Changing the interval alone already flags the series as changed.
    EXPECT_TRUE(editor->SerieChanged());
    EXPECT_TRUE(w("tbx_Repetitions")->isVisible());
    EXPECT_TRUE(w("lbl_Rep")->isVisible());
    // Until the count is typed, the summary shows no repeat.
    EXPECT_EQ(label("lbl_Repetitions"), "Wiederholung: keine Wiederholung");
    // Three repetitions plus the first date gives 4 reservations.
    typeAndLeave("tbx_Repetitions", "3");
    EXPECT_EQ(editor->ResvRepetitions(), 3);
    EXPECT_EQ(label("lbl_Repetitions"), "Wiederholung: wöchentlich, 4 Reservationen");
    // A count that is no number is 0.
    typeAndLeave("tbx_Repetitions", "1.1");
    EXPECT_EQ(box("tbx_Repetitions")->Text(), "0");
    EXPECT_EQ(editor->ResvRepetitions(), 0);

    // Three steps back return to ID 1, which hides the count box and its label again.
    step(interval, -3);
    EXPECT_EQ(interval->ID().toLong(), 1);
    EXPECT_FALSE(w("tbx_Repetitions")->isVisible());
    EXPECT_FALSE(w("lbl_Rep")->isVisible());
}

TEST_F(EditorReservationTest, TypingTheCountMarksTheSeriesChangedButLoadingDoesNot)
{
    storeSeries();
    ASSERT_TRUE(open(false, true, QString(), 20));
    EXPECT_FALSE(editor->SerieChanged());
    // Typing the same count that was loaded still flags the series, so the flag follows the typing
    // and not a change of value.
    typeAndLeave("tbx_Repetitions", "1");
    EXPECT_TRUE(editor->SerieChanged());
}

TEST_F(EditorReservationTest, ACustomerPickedInTheSearchListReplacesEveryFieldAndThePreferences)
{
    ASSERT_TRUE(openNew());
    // The typed name, the typed comment and the checked preference 2 must all be overwritten by
    // the picked customer.
    type(box("tbx_LastName"), "Schmidt");
    type(box("tbx_Comments"), "getippt");
    click(pref(2));
    ASSERT_EQ(pref(2)->Value(), 1);

    EXPECT_FALSE(w("pic_Customers")->isVisible());
    // The search shows the customer panel and swaps the search button for the filter-removal
    // button.
    click(w("btn_Search"));
    EXPECT_TRUE(w("pic_Customers")->isVisible());
    EXPECT_TRUE(w("btn_RemoveFilter")->isVisible());
    EXPECT_FALSE(w("btn_Search")->isVisible());

    auto* list = w<DbList>("dbl_Customers");
    EXPECT_EQ(list->model().RecordCount(), 2); // every customer
    // Both words narrow the two customers down to one row.
    type(box("tbx_Search"), "berg köln");
    EXPECT_EQ(list->model().RecordCount(), 1);
    // The first row lies below the header.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 21 + 10));
    EXPECT_EQ(editor->CustomerID(), 7);
    const std::pair<const char*, const char*> expected[] = {{"tbx_LastName", "Bergmann"},
                                                            {"tbx_FirstName", "Ida"},
                                                            {"tbx_Firm", "Atelier Berg"},
                                                            {"tbx_Address", "Ringstraße 5"},
                                                            {"tbx_ZIP", "50667"},
                                                            {"tbx_City", "Köln"},
                                                            {"tbx_Country", "Deutschland"},
                                                            {"tbx_Phone", "0221 555"},
                                                            {"tbx_Mobile", "0170 1"},
                                                            {"tbx_Fax", "0221 556"},
                                                            {"tbx_Email", "ida@example.de"},
                                                            {"tbx_Comments", "mag es ruhig"},
                                                            {"tbx_ClientNo", "K-7"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(box(name)->Text(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(w<DbCombo>("drp_Salutation")->Text(), "Frau");
    EXPECT_EQ(w<DbCombo>("drp_Groups")->ID().toLong(), 1);
    std::vector<int> checked;
    for (int i = 1; i <= 8; ++i)
        if (pref(i)->Value()) checked.push_back(i);
    // The customer's preferences 1 and 8 replace the typed choice, so box 2 is unchecked again.
    EXPECT_EQ(checked, (std::vector<int>{1, 8}));
    EXPECT_EQ(label("lbl_MutUser"), "Geändert von Otto");

    // A double click also closes the list.
    QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(30, 21 + 10));
    EXPECT_FALSE(w("pic_Customers")->isVisible());
    EXPECT_TRUE(w("btn_Search")->isVisible());
    EXPECT_FALSE(w("btn_RemoveFilter")->isVisible());

    // An empty search lists every customer again, by last name.
    type(box("tbx_Search"), "");
    EXPECT_EQ(list->model().RecordCount(), 2);
    EXPECT_EQ(list->model().GetIDFromPos(1), 8);
}

TEST_F(EditorReservationTest, EscAndCancelDiscardTheEntriesAndTheNextOpeningShowsTheStoredValues)
{
    storeSeries();
    // Both ways of leaving are tried in turn on the same stored series.
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Cancel");
        ASSERT_TRUE(open(false, true, QString(), 20));
        // Persons and name are changed on screen only; after leaving, the database must still hold
        // 4 and Bergmann.
        typeAndLeave("tbx_Persons", "9");
        type(box("tbx_LastName"), "Verworfen");
        if (byEsc)
            QTest::keyClick(box("tbx_LastName")->editor(), Qt::Key_Escape);
        else
            click(w("btn_Cancel"));
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(rows("SELECT Persons FROM tbl_Reservations WHERE ReservationID=20"), QStringList{"4"});
        EXPECT_EQ(rows("SELECT LastName FROM tbl_Clients WHERE ClientID=7"), QStringList{"Bergmann"});
        // Reopening must reload from the database and not show the discarded entries.
        ASSERT_TRUE(open(false, true, QString(), 20));
        EXPECT_EQ(box("tbx_Persons")->Text(), "4");
        EXPECT_EQ(box("tbx_LastName")->Text(), "Bergmann");
        // Closing again lets the next pass start from a hidden editor.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    // The form stays loaded: closing only hid it.
    EXPECT_EQ(LoadedForm("frm_EditorReservation"), editor);
}

TEST_F(EditorReservationTest, TheDatePickerOpensOnTheDayAndItsChoiceMovesTheBooking)
{
    ASSERT_TRUE(openNew());
    int mode = 0;
    double shownDate = 0;
    // Runs while the picker is shown modally: records its mode and start date, picks 14 February
    // 2027 and hides the dialog, which ends its modal run.
    test::ModalAnswer answer([&](QDialog* dialog) {
        auto* picker = qobject_cast<DateSelector*>(dialog);
        ASSERT_TRUE(picker);
        mode = picker->CalenderMode();
        shownDate = picker->SelectedDate();
        picker->setSelectedDate(at(2027, 2, 14));
        picker->hide();
    });
    click(w("btn_Calendar"));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(mode, 3);
    // The picker opens on the booking's own day.
    EXPECT_EQ(shownDate, at(2027, 1, 4));
    EXPECT_EQ(box("tbx_ResvDate")->Text(), "14.02.2027");
    // The new day keeps the 19:00 to 21:00 window.
    EXPECT_NEAR(editor->ResvBegin(), at(2027, 2, 14, 19), 1e-6);
    EXPECT_NEAR(editor->ResvEnd(), at(2027, 2, 14, 21), 1e-6);
    EXPECT_EQ(label("lbl_ReservationDate"), "Datum: Sonntag, 14. Februar 2027 (19:00 - 21:00)");
}

TEST_F(EditorReservationTest, ANewOpeningWhileTheEditorIsShownLoadsTheNewReservationInsteadOfKeepingTheOldFields)
{
    storeSeries();
    ASSERT_TRUE(open(false, true, QString(), 20));
    // The half-typed name on stored row 20 must not survive the next opening.
    type(box("tbx_LastName"), "Halb getippt");
    // The availability view books other tables while the editor is still open.
    ASSERT_TRUE(openNew());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ObjectIDs(), "1,2");
    EXPECT_EQ(editor->CustomerID(), 0);
    EXPECT_EQ(box("tbx_LastName")->Text(), "");
    EXPECT_EQ(box("tbx_TimeFrom")->Text(), "19:00");
    EXPECT_EQ(label("lbl_Title"), "NEUE RESERVATION");
}
