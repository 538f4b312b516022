/*
 * Checks the lookup functions that turn keys and key lists into texts, counts and sums, against
 * rows the fixture writes straight into the tables. Dialog texts 2 and 26 are set first because
 * the tests expect them as the values for nothing found. The last test expects the same values
 * once the connection is closed.
 */
#include "DataFixtures.h"
#include "TempProgramFolder.h"
#include "data/Lookups.h"
#include "language/Language.h"

#include <gtest/gtest.h>

using namespace tbn;
using test::add;
using test::at;
using test::sql;

namespace {

class Lookups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogText(2, "Alle Räume");
        SetDialogText(26, "unbekannt");
        // Venue 1 holds objects 1 to 4 and venue 2 holds objects 5 and 6. Object 3 is the one of
        // type 2, and objects 3 and 6 have no person count.
        for (const char* statement : {
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active) VALUES (1, 'Saal', -1)",
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active) VALUES (2, 'Terrasse', -1)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (1, 1, 'Tisch 1', 1, 4)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (2, 1, 'Tisch 2', 1, 6)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (3, 1, 'Bar', 2, Null)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (4, 1, 'Nische', 3, 2)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (5, 2, 'Tisch 10', 1, 8)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (6, 2, 'Tisch 11', 1, Null)",
                 "INSERT INTO tbl_States (StateID, StateText) VALUES (1, 'Reserviert')",
                 "INSERT INTO tbl_States (StateID, StateText) VALUES (2, Null)",
                 "INSERT INTO tbl_Durations (DurationID, DurationText, Minutes) VALUES (3, '1.5 Stunden', 90)",
                 "INSERT INTO tbl_TimeGrids (TimegridID, TimegridText, Minutes) VALUES (2, '30 Minuten', 30)",
                 "INSERT INTO tbl_ResvAutoDelete (ResvAutoDeleteID, DeleteText, Days) VALUES (5, 'Jahr', 365)",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (1, 'keine')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (4, 'wöchentlich')",
                 "INSERT INTO tbl_Languages (LanguageID, LanguageName) VALUES (1, 'Deutsch')",
                 "INSERT INTO tbl_Languages (LanguageID, LanguageName) VALUES (2, 'O''Brien')",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 3)",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 1)",
             })
            sql(QString::fromUtf8(statement));
        // Reservation 1 links objects in the order 5, 2, 4, which GetReservationObjectIDs gives
        // back unchanged.
        add({1, at(2027, 1, 4, 18), at(2027, 1, 4, 20), "5,2,4"});
    }
    test::TempProgramFolder folder;
};

} // namespace

TEST_F(Lookups, VenuesAndObjects)
{
    // The list holds object keys. Objects 1 and 2 both sit in venue 1, so "1,2" gives one name,
    // and "1,5,2" gives each venue once.
    EXPECT_EQ(GetVenueNames("1,5,2", ", "), "Saal, Terrasse");
    EXPECT_EQ(GetVenueNames("1,2", ", "), "Saal");
    // Keys with no object, and an empty list, give text 2.
    EXPECT_EQ(GetVenueNames("99", ", "), "Alle Räume");
    EXPECT_EQ(GetVenueNames("", ", "), "Alle Räume");
    EXPECT_TRUE(IsMultiVenueSelection("1,5"));
    EXPECT_FALSE(IsMultiVenueSelection("1,2,3"));
    EXPECT_FALSE(IsMultiVenueSelection(""));
    EXPECT_EQ(GetObjectTexts("1,2"), "Tisch 1, Tisch 2");
    EXPECT_EQ(GetObjectTexts("99"), "");
    // 4 + 6 + 8 = 18, and objects without a person count add nothing.
    EXPECT_EQ(GetPersonsSum("1,2,5"), 18);
    EXPECT_EQ(GetPersonsSum("3,6"), 0);
    // A list that is more than keys gives 0; the sum over all six objects would be 20.
    EXPECT_EQ(GetPersonsSum("1) OR (1=1"), 0);
    EXPECT_EQ(GetReservationObjectIDs(1), "5,2,4");
    EXPECT_EQ(GetReservationObjectIDs(2), "");
}

TEST_F(Lookups, VenueObjectSummaryPutsTypeTwoObjectsOnTheirOwnLines)
{
    // Objects go in key order, and neighbours of one venue share a bracket. A type 2 object stands
    // alone on its line and splits the group, which is why venue 1 appears twice in the second
    // case.
    EXPECT_EQ(GetVenueObjectSummary("2,1,3"), "Saal (Tisch 1, Tisch 2)\r\nBar");
    EXPECT_EQ(GetVenueObjectSummary("1,3,4,5,6"), "Saal (Tisch 1)\r\nBar\r\nSaal (Nische)\r\nTerrasse (Tisch 10, Tisch 11)");
    EXPECT_EQ(GetVenueObjectSummary("3"), "Bar");
    EXPECT_EQ(GetVenueObjectSummary("5"), "Terrasse (Tisch 10)");
    EXPECT_EQ(GetVenueObjectSummary("99"), "");
}

TEST_F(Lookups, KeysToValues)
{
    EXPECT_EQ(GetLanguageID("Deutsch"), 1);
    EXPECT_EQ(GetLanguageID("O'Brien"), 2);
    EXPECT_EQ(GetLanguageID("Klingonisch"), 0);
    EXPECT_EQ(GetStateText(1), "Reserviert");
    // A row whose text is Null gives "", and a missing row gives text 26.
    EXPECT_EQ(GetStateText(2), "");
    EXPECT_EQ(GetStateText(9), "unbekannt");
    EXPECT_EQ(GetDurationID(90), 3);
    EXPECT_EQ(GetDurationID(45), 0);
    EXPECT_EQ(GetAutoDeleteDays(5), 365);
    EXPECT_EQ(GetAutoDeleteDays(1), 0);
    globals().DefaultDurationHours = 2;
    EXPECT_EQ(GetDurationMinutes(3), 90);
    // A missing duration row falls back to DefaultDurationHours, so 2 hours gives 120 minutes.
    EXPECT_EQ(GetDurationMinutes(9), 120);
    EXPECT_EQ(GetTimegridMinutes(2), 30);
    EXPECT_EQ(GetTimegridMinutes(9), 120);
    EXPECT_EQ(GetClientPrefsText(7), "Fensterplatz, Kinderstuhl");
    EXPECT_EQ(GetClientPrefsText(8), "");
}

TEST_F(Lookups, IntervalTextLeavesTheCallersIntervalAlone)
{
    int interval = 4;
    // Three repetitions count as four reservations. Zero repetitions, and interval 1, both give
    // "keine", and an interval with no row gives "".
    EXPECT_EQ(GetIntervalText(interval, 3), "wöchentlich, 4 Reservationen");
    EXPECT_EQ(GetIntervalText(interval, 0), "keine");
    EXPECT_EQ(interval, 4);
    EXPECT_EQ(GetIntervalText(1, 3), "keine");
    EXPECT_EQ(GetIntervalText(5, 3), "");
}

TEST_F(Lookups, GiveTheirNotFoundValueWhenTheDatabaseFails)
{
    globals().DBConnection.Close();
    // Half an hour as the default, so the duration fallback shows as 30 minutes.
    globals().DefaultDurationHours = 0.5;
    EXPECT_EQ(GetVenueNames("1", ", "), "Alle Räume");
    EXPECT_FALSE(IsMultiVenueSelection("1,5"));
    EXPECT_EQ(GetStateText(1), "unbekannt");
    EXPECT_EQ(GetDurationMinutes(3), 30);
    EXPECT_EQ(GetVenueObjectSummary("1"), "");
    EXPECT_EQ(GetReservationObjectIDs(1), "");
    EXPECT_EQ(GetIntervalText(4, 3), "");
    EXPECT_EQ(GetLanguageID("Deutsch"), 0);
}
