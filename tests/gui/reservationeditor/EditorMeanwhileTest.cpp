// OK of the reservation editor after another workstation deleted or changed what the editor shows: nothing
// is written, the message says which, and the editor stays open with the entries. A row stored as it was
// read saves, and so does the editor's own second save.
#include "EditorFixture.h"
#include "OtherWorkstation.h"

using namespace tbn;

namespace {

// A single reservation 40 of customer 7 (Ida Bergmann) on table 3, and a weekly series 20 of customer 8 on
// table 1 with the repeats 21 and 22.
void storeReservations()
{
    for (const char* statement : {
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (40, 7, '2027-01-04 19:00:00', "
             "'2027-01-04 21:00:00', 4, 1, 0, 1, 0, 0, -1)",
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (20, 8, '2027-01-05 12:00:00', "
             "'2027-01-05 13:30:00', 2, 1, 0, 4, 2, 0, -1)",
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (21, 8, '2027-01-12 12:00:00', "
             "'2027-01-12 13:30:00', 2, 1, 20, 1, 0, 0, -1)",
             "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
             "Recurrency, Repetitions, RepModified, Active) VALUES (22, 8, '2027-01-19 12:00:00', "
             "'2027-01-19 13:30:00', 2, 1, 20, 1, 0, 0, -1)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (40, 3)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (20, 1)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (21, 1)",
             "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (22, 1)",
         })
        globals().DBConnection.Execute(QString::fromUtf8(statement));
}

struct Meanwhile
{
    const char* name;
    int reservation; // opened as the reservations list opens it
    bool alone;      // this element of a series alone
    std::vector<const char*> otherWorkstation;
    int text;           // the message
    const char* holder; // its "@1"
};

void PrintTo(const Meanwhile& m, std::ostream* os)
{
    *os << m.name;
}

const Meanwhile kMeanwhile[] = {
    {"ReservationDeletedFromTheList",
     40,
     false,
     {"DELETE FROM tbl_Reservations WHERE ReservationID=40 OR RepParentID=40",
      "DELETE FROM tbl_ResvObjects WHERE ReservationFX=40"},
     976,
     ""},
    {"ReservationMovedToEightPm",
     40,
     false,
     {"UPDATE tbl_Reservations SET BeginDate='2027-01-04 20:00:00', EndDate='2027-01-04 22:00:00' "
      "WHERE ReservationID=40"},
     977,
     ""},
    {"ReservationMovedToAnotherTable",
     40,
     false,
     {"UPDATE tbl_ResvObjects SET VenueObjectFX=2 WHERE ReservationFX=40"},
     977,
     ""},
    {"RepeatCancelledWhileOpenedAlone",
     21,
     true,
     {"UPDATE tbl_Reservations SET Active=0 WHERE ReservationID=21"},
     977,
     ""},
    // Daily on table 2 now: a series written again from the editor would not clash with it.
    {"SeriesWrittenAnew",
     20,
     false,
     {"DELETE FROM tbl_Reservations WHERE ReservationID=20 OR RepParentID=20",
      "DELETE FROM tbl_ResvObjects WHERE ReservationFX IN (20, 21, 22)",
      "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
      "Recurrency, Repetitions, RepModified, Active) VALUES (23, 8, '2027-01-05 12:00:00', '2027-01-05 13:30:00', 2, "
      "1, 0, 2, 1, 0, -1)",
      "INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
      "Recurrency, Repetitions, RepModified, Active) VALUES (24, 8, '2027-01-06 12:00:00', '2027-01-06 13:30:00', 2, "
      "1, 23, 1, 0, 0, -1)",
      "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (23, 2)",
      "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (24, 2)"},
     976,
     ""},
    {"CustomerPhoneChanged",
     40,
     false,
     {"UPDATE tbl_Clients SET Phone='0221 999' WHERE ClientID=7"},
     979,
     "Ida Bergmann"},
    {"CustomerPreferenceDropped",
     40,
     false,
     {"DELETE FROM tbl_ClientsPrefs WHERE ClientFX=7 AND PrefFX=8"},
     979,
     "Ida Bergmann"},
    {"CustomerDeleted", 40, false, {"DELETE FROM tbl_Clients WHERE ClientID=7"}, 978, "Ida Bergmann"},
};

class EditorMeanwhileTest : public test::EditorFixture, public ::testing::WithParamInterface<Meanwhile>
{
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        storeReservations();
    }
    void ok() { click(w("btn_OK")); }
    // Every stored row the editor could write.
    static QStringList stored()
    {
        QStringList all;
        for (const char* table : {"tbl_Reservations", "tbl_ResvObjects", "tbl_Clients", "tbl_ClientsPrefs"})
            all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        return all;
    }
};

} // namespace

TEST_P(EditorMeanwhileTest, OkWritesNothingSaysWhatHappenedAndKeepsTheEditorOpen)
{
    const Meanwhile& m = GetParam();
    ASSERT_TRUE(open(m.alone, !m.alone, QString(), m.reservation));
    ASSERT_TRUE(editor->isVisible());
    typeAndLeave("tbx_Persons", "3");
    // The series is to be written anew here too.
    if (m.reservation == 20) typeAndLeave("tbx_Repetitions", "3");
    {
        test::OtherWorkstation other(folder.databasePath());
        for (const char* statement : m.otherWorkstation)
            other.execute(QString::fromUtf8(statement));
    }
    const QStringList before = stored();

    messages.expect(test::FakeMessages::Error);
    ok();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(975));
    EXPECT_EQ(messages.shown()[0].message, GetText(m.text, QString::fromUtf8(m.holder)));
    EXPECT_EQ(box("tbx_Persons")->Text(), "3");
    EXPECT_EQ(editor->ReservationID(), m.reservation);
    EXPECT_TRUE(availability->calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorMeanwhileTest, ::testing::ValuesIn(kMeanwhile),
                         [](const ::testing::TestParamInfo<Meanwhile>& info) { return info.param.name; });

TEST_F(EditorMeanwhileTest, ARowStoredAsReadSavesAndTheSameEditorSavesAgain)
{
    // Another workstation saved the same content: only the day and the user of the change differ.
    {
        test::OtherWorkstation other(folder.databasePath());
        other.execute("UPDATE tbl_Reservations SET MutDate='2026-12-12 00:00:00', MutUser='Otto' "
                      "WHERE ReservationID=40");
        other.execute("UPDATE tbl_Clients SET MutDate='2026-12-12 00:00:00', MutUser='Otto' WHERE ClientID=7");
    }
    ASSERT_TRUE(open(false, true, QString(), 40));
    typeAndLeave("tbx_Persons", "3");
    ok();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows("SELECT Persons, MutUser FROM tbl_Reservations WHERE ReservationID=40"), QStringList{"3|Eva"});

    // Saved twice from one opening: the second save compares with what the first stored.
    ASSERT_TRUE(open(false, true, QString(), 40));
    typeAndLeave("tbx_Persons", "5");
    EXPECT_TRUE(editor->SaveRecord());
    typeAndLeave("tbx_Persons", "6");
    typeAndLeave("tbx_Phone", "0221 777");
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_EQ(rows("SELECT Persons FROM tbl_Reservations WHERE ReservationID=40"), QStringList{"6"});
    EXPECT_EQ(rows("SELECT Phone FROM tbl_Clients WHERE ClientID=7"), QStringList{"0221 777"});

    // A series the save itself writes anew, twice: one series remains, under the key of the last save.
    ASSERT_TRUE(open(false, true, QString(), 20));
    typeAndLeave("tbx_Repetitions", "3");
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_TRUE(editor->SaveRecord());
    const int parent = editor->ReservationID();
    EXPECT_GT(parent, 22);
    EXPECT_EQ(rows("SELECT RepParentID, BeginDate FROM tbl_Reservations WHERE ClientFX=8 ORDER BY BeginDate"),
              (QStringList{"0|05.01.2027 12:00:00", QStringLiteral("%1|12.01.2027 12:00:00").arg(parent),
                           QStringLiteral("%1|19.01.2027 12:00:00").arg(parent),
                           QStringLiteral("%1|26.01.2027 12:00:00").arg(parent)}));
    EXPECT_TRUE(messages.shown().empty());
}
