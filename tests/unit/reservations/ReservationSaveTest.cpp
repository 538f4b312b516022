#include "reservations/ReservationSave.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "core/Recurrence.h"
#include "data/Availability.h"
#include "data/SqlHelpers.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using namespace tbn;

namespace {

double at(int y, int m, int d, int h = 0, int min = 0)
{
    return oledate::fromDate(y, m, d) + oledate::timeValue(h, min, 0);
}

void sql(const QString& statement)
{
    globals().DBConnection.Execute(statement);
}

// Monday 4 January 2027.
const double kMonday = at(2027, 1, 4);

// "dd.MM.yyyy HH:mm-HH:mm", with the end's date when it ends on another day.
QString span(double begin, double end)
{
    const QString endText = oledate::datePart(end) == oledate::datePart(begin)
                                ? fmt::shortTime(end)
                                : fmt::shortDate(end) + " " + fmt::shortTime(end);
    return fmt::shortDate(begin) + " " + fmt::shortTime(begin) + "-" + endText;
}

// The values of the columns of every row the query gives, a row a line, values joined by "|".
QStringList rows(const QString& query)
{
    return test::queryRows(query);
}

// Every reservation as "span parent=P modified=M active=A" in date order.
QStringList series()
{
    Recordset rs;
    rs.Open("SELECT * FROM tbl_Reservations ORDER BY BeginDate, ReservationID", globals().DBConnection);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << QString("%1 parent=%2 modified=%3 active=%4")
                   .arg(span(rs["BeginDate"].Value().toDate(), rs["EndDate"].Value().toDate()))
                   .arg(rs["RepParentID"].Value().toLong())
                   .arg(rs["RepModified"].Value().toBool() ? 1 : 0)
                   .arg(rs["Active"].Value().toBool() ? 1 : 0);
    return out;
}

// The content of every table of the database (the key counters included).
QString everyTable()
{
    sqlite3* db = globals().DBConnection.handle();
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    QString out;
    for (const QString& table : tables) {
        out += table + ":\n";
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY 1, 2").toUtf8().constData(), -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* v = sqlite3_column_text(st, i);
                out += v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString("<null>");
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(st);
    }
    return out;
}

class ReservationSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* statement : {
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active) VALUES (1, 'Saal', -1)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (1, 1, 'Tisch 1', 1, 4)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (2, 1, 'Tisch 2', 1, 4)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons) "
                 "VALUES (3, 1, 'Tisch 3', 1, 2)",
                 "INSERT INTO tbl_States (StateID, StateText) VALUES (1, 'Reserviert')",
                 "INSERT INTO tbl_States (StateID, StateText) VALUES (2, 'Bestätigt')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (1, 'keine')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (2, 'täglich')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (3, 'werktags')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (4, 'wöchentlich')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (5, 'monatlich')",
                 "INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES (6, 'jährlich')",
                 "INSERT INTO tbl_Salutations (SalutationID, Salutation) VALUES (1, 'Frau')",
                 "INSERT INTO tbl_Clients (ClientID, SalutationFX, LastName, FirstName, City, Phone, Created, "
                 "MutDate, MutUser) VALUES (7, 1, 'Berg', 'Ida', 'Köln', '0221 1', '2026-01-02 00:00:00', "
                 "'2026-01-02 00:00:00', 'Alt')",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 2)",
             })
            sql(QString::fromUtf8(statement));
        globals().CurrentUserName = "Eva";
        oledate::setClock([] { return at(2026, 12, 12, 15, 30); });
    }
    void TearDown() override { oledate::setClock({}); }

    // A booking of tables 1 and 2 on Monday 4 January 2027, 19:00-21:00, for a customer typed in.
    static ReservationEntries booking()
    {
        ReservationEntries e;
        e.ObjectIDs = "1,2";
        e.ResvBegin = kMonday + 19.0 / 24;
        e.ResvEnd = kMonday + 21.0 / 24;
        e.ResvPersons = 6;
        e.ResvState = 1;
        e.StateText = "Reserviert";
        e.CustomerFields = {
            {"SalutationFX", 1},          {"LastName", "Müller"}, {"FirstName", "Anna"}, {"Firm", ""},
            {"Address", "Hauptstraße 1"}, {"ZIP", "53111"},       {"City", "Bonn"},      {"Country", ""},
            {"Phone", "0228 123"},        {"Mobile", ""},         {"Fax", ""},           {"Email", "anna@example.de"},
            {"Comments", "Stammgast"},    {"ClientNo", "K-1"},    {"GroupFX", 0}};
        e.CheckedPrefs = {1, 3};
        return e;
    }
    static ReservationEntries weekly(int count)
    {
        ReservationEntries e = booking();
        e.ResvRecurrency = recurrency::Weekly;
        e.ResvRepetitions = count;
        e.SerieChanged = true;
        return e;
    }
    // Saves and expects success; gives the reservation's key.
    static int save(const ReservationEntries& e)
    {
        const ReservationSaveResult r = ReservationSave(e).Save();
        EXPECT_EQ(r.outcome, ReservationSaveResult::Saved) << r.Description.toStdString();
        return r.ReservationID;
    }
    // Stores a weekly series of four Mondays 19:00-21:00 through the service; gives the parent's key.
    static int weeklySeries() { return save(weekly(3)); }
    static QString column(int reservationId, const char* name)
    {
        return rows(QString("SELECT %1 FROM tbl_Reservations WHERE ReservationID=%2").arg(name).arg(reservationId))
            .join(',');
    }
    static QString links(int reservationId)
    {
        return rows(QString("SELECT VenueObjectFX FROM tbl_ResvObjects WHERE ReservationFX=%1 ORDER BY ResvObjectID")
                        .arg(reservationId))
            .join(',');
    }
    static QStringList repeatKeys(int parent)
    {
        return rows(
            QString("SELECT ReservationID FROM tbl_Reservations WHERE RepParentID=%1 ORDER BY BeginDate").arg(parent));
    }

    test::TempProgramFolder folder;
};

} // namespace

TEST_F(ReservationSaveTest, ANewBookingWritesTheCustomerTheRowWithItsDisplayColumnsAndTheLinks)
{
    const ReservationSaveResult r = ReservationSave(booking()).Save();
    ASSERT_EQ(r.outcome, ReservationSaveResult::Saved) << r.Description.toStdString();
    // A customer typed in is a new row with a new key, even when the name exists already.
    EXPECT_EQ(r.CustomerID, 8);
    EXPECT_EQ(rows("SELECT SalutationFX, LastName, FirstName, Firm, Address, ZIP, City, Phone, Email, Comments, "
                   "ClientNo, GroupFX, Created, MutDate, MutUser FROM tbl_Clients WHERE ClientID=8"),
              QStringList{"1|Müller|Anna||Hauptstraße 1|53111|Bonn|0228 123|anna@example.de|Stammgast|K-1|0|"
                          "12.12.2026|12.12.2026|Eva"});
    EXPECT_EQ(rows("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=8 ORDER BY PrefFX"), (QStringList{"1", "3"}));

    EXPECT_EQ(r.ReservationID, 1);
    EXPECT_EQ(rows("SELECT ClientFX, BeginDate, EndDate, ListDate, ListClient, LastName, Persons, ListPersons, "
                   "ObjectsCount, ListReserved, ReservedLetter, RepParentID, Recurrency, Repetitions, RepModified, "
                   "ListRepeats, State, ListState, Prefs, Active, Created, MutDate, MutUser FROM tbl_Reservations"),
              QStringList{"8|04.01.2027 19:00:00|04.01.2027 21:00:00|19:00 - 21:00|Anna Müller (Bonn)|Müller|6|6|1|"
                          "Tisch 1, Tisch 2|Saal (Tisch 1, Tisch 2)|0|1|0|False|keine|1|Reserviert|"
                          "Fensterplatz, Kinderstuhl|True|12.12.2026|12.12.2026|Eva"});
    EXPECT_EQ(links(1), "1,2");
}

TEST_F(ReservationSaveTest, APickedCustomerIsUpdatedAndAMissingOneIsAddedAgain)
{
    ReservationEntries e = booking();
    e.CustomerID = 7;
    e.CheckedPrefs = {3};
    EXPECT_EQ(ReservationSave(e).Save().CustomerID, 7);
    EXPECT_EQ(rows("SELECT LastName, City, Created, MutDate, MutUser FROM tbl_Clients WHERE ClientID=7"),
              QStringList{"Müller|Bonn|02.01.2026|12.12.2026|Eva"});
    // the preferences are replaced
    EXPECT_EQ(rows("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=7"), QStringList{"3"});
    EXPECT_EQ(rows("SELECT Prefs FROM tbl_Reservations"), QStringList{"Kinderstuhl"});

    // A reservation whose customer row is gone gets a new customer row.
    sql("DELETE FROM tbl_Clients WHERE ClientID=7");
    e.ReservationID = 1;
    const ReservationSaveResult r = ReservationSave(e).Save();
    EXPECT_EQ(r.CustomerID, 8);
    EXPECT_EQ(column(1, "ClientFX"), "8");
    EXPECT_EQ(rows("SELECT Created FROM tbl_Clients WHERE ClientID=8"), QStringList{"12.12.2026"});
}

TEST_F(ReservationSaveTest, DisplayColumnsFollowTheEntries)
{
    const struct
    {
        const char* firm;
        const char* city;
        const char* objects;
        const char* listClient;
        const char* objectsCount;
        const char* listReserved;
    } cases[] = {
        {"", "", "1", "Anna Müller", "0", "Tisch 1"},
        {"Post ", " ", "1,2,3", "Anna Müller (Post )", "2", "Tisch 1, Tisch 2, Tisch 3"},
        {"Post", "Bonn", "3, 1", "Anna Müller (Post, Bonn)", "1", "Tisch 1, Tisch 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        sql("DELETE FROM tbl_Reservations");
        ReservationEntries e = booking();
        e.ObjectIDs = c.objects;
        e.CustomerFields[3].second = c.firm;
        e.CustomerFields[6].second = c.city;
        const int id = save(e);
        EXPECT_EQ(column(id, "ListClient"), c.listClient);
        EXPECT_EQ(column(id, "ObjectsCount"), c.objectsCount);
        EXPECT_EQ(column(id, "ListReserved"), c.listReserved);
        EXPECT_EQ(links(id), QString(c.objects).remove(' '));
    }
}

TEST_F(ReservationSaveTest, ThePreferencesTextIsCutToItsColumnAtWholeCharacters)
{
    // Five preferences of 50 characters, as the settings editor takes them, give 258 characters; the cut
    // at 255 falls inside the last one's laughing face, which takes two.
    const QString face = QString::fromUtf8("😀");
    QStringList texts;
    for (int pref = 1; pref <= 5; ++pref) {
        texts << (pref < 5 ? QString(50, QChar(u'a' + pref)) : QString(46, QLatin1Char('e')) + face + "ab");
        ExecuteSQL("UPDATE tbl_Prefs SET PrefText=? WHERE PrefID=?", {Variant(texts.last()), Variant(pref)});
    }
    ReservationEntries e = booking();
    e.CheckedPrefs = {1, 2, 3, 4, 5};
    const int id = save(e);
    EXPECT_EQ(column(id, "Prefs"), texts.join(", ").left(254));
}

TEST_F(ReservationSaveTest, ANewSeriesHasAParentAndItsRepeatsAllActive)
{
    const int parent = save(weekly(3));
    EXPECT_EQ(series(), (QStringList{"04.01.2027 19:00-21:00 parent=0 modified=0 active=1",
                                     "11.01.2027 19:00-21:00 parent=1 modified=0 active=1",
                                     "18.01.2027 19:00-21:00 parent=1 modified=0 active=1",
                                     "25.01.2027 19:00-21:00 parent=1 modified=0 active=1"}));
    EXPECT_EQ(rows("SELECT Recurrency, Repetitions, ListRepeats FROM tbl_Reservations ORDER BY BeginDate"),
              (QStringList{"4|3|wöchentlich, 4 Reservationen", "1|0|wöchentlich, 4 Reservationen",
                           "1|0|wöchentlich, 4 Reservationen", "1|0|wöchentlich, 4 Reservationen"}));
    // every repeat carries the parent's data and its own links
    EXPECT_EQ(rows("SELECT DISTINCT ClientFX, ListClient, Persons, ListState, Prefs, Created FROM tbl_Reservations"),
              QStringList{"8|Anna Müller (Bonn)|6|Reserviert|Fensterplatz, Kinderstuhl|12.12.2026"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tbl_ResvObjects"), QStringList{"8"});
    for (const QString& repeat : repeatKeys(parent))
        EXPECT_EQ(links(repeat.toInt()), "1,2");
}

TEST_F(ReservationSaveTest, SeriesStepFromThePreviousOccurrence)
{
    const struct
    {
        const char* name;
        int recurrency;
        double begin, end;
        int count;
        const char* occurrences;
    } cases[] = {
        {"working days from a Friday", recurrency::WorkingDays, at(2027, 1, 8, 19), at(2027, 1, 8, 21), 3,
         "08.01.2027 19:00-21:00,11.01.2027 19:00-21:00,12.01.2027 19:00-21:00,13.01.2027 19:00-21:00"},
        {"working days from a Saturday", recurrency::WorkingDays, at(2027, 1, 9, 12), at(2027, 1, 9, 14), 2,
         "09.01.2027 12:00-14:00,11.01.2027 12:00-14:00,12.01.2027 12:00-14:00"},
        {"monthly from 31 January", recurrency::Monthly, at(2027, 1, 31, 19), at(2027, 1, 31, 21), 3,
         "31.01.2027 19:00-21:00,28.02.2027 19:00-21:00,28.03.2027 19:00-21:00,28.04.2027 19:00-21:00"},
        {"weekly over midnight", recurrency::Weekly, at(2027, 1, 4, 22), at(2027, 1, 5, 1), 1,
         "04.01.2027 22:00-05.01.2027 01:00,11.01.2027 22:00-12.01.2027 01:00"},
        {"daily", recurrency::Daily, at(2027, 2, 27, 19), at(2027, 2, 27, 21), 2,
         "27.02.2027 19:00-21:00,28.02.2027 19:00-21:00,01.03.2027 19:00-21:00"},
        {"yearly from 29 February", recurrency::Yearly, at(2028, 2, 29, 19), at(2028, 2, 29, 21), 1,
         "29.02.2028 19:00-21:00,28.02.2029 19:00-21:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM tbl_Reservations");
        ReservationEntries e = booking();
        e.ResvBegin = c.begin;
        e.ResvEnd = c.end;
        e.ResvRecurrency = c.recurrency;
        e.ResvRepetitions = c.count;
        save(e);
        QStringList spans;
        for (const QString& s : series())
            spans << s.section(" parent=", 0, 0);
        EXPECT_EQ(spans.join(','), c.occurrences);
    }
    // A span over midnight shows its two times only.
    EXPECT_EQ(rows("SELECT DISTINCT ListDate FROM tbl_Reservations"), QStringList{"19:00 - 21:00"});
    sql("DELETE FROM tbl_Reservations");
    ReservationEntries e = booking();
    e.ResvBegin = at(2027, 1, 4, 22);
    e.ResvEnd = at(2027, 1, 5, 1);
    EXPECT_EQ(column(save(e), "ListDate"), "22:00 - 01:00");
}

TEST_F(ReservationSaveTest, CountAndIntervalAreNormalised)
{
    const struct
    {
        int recurrency, count;
        const char* stored; // Recurrency|Repetitions of the row
        int rows;
    } cases[] = {
        {recurrency::Weekly, 0, "1|0", 1},  // weekly without a count is a single reservation
        {recurrency::None, 5, "1|0", 1},    // no interval drops the count
        {recurrency::Weekly, -2, "1|0", 1}, // a negative count counts as none
        {recurrency::Daily, 2, "2|2", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        sql("DELETE FROM tbl_Reservations");
        ReservationEntries e = booking();
        e.ResvRecurrency = c.recurrency;
        e.ResvRepetitions = c.count;
        const int id = save(e);
        EXPECT_EQ(rows(QString("SELECT Recurrency, Repetitions FROM tbl_Reservations WHERE ReservationID=%1").arg(id)),
                  QStringList{c.stored});
        EXPECT_EQ(rows("SELECT * FROM tbl_Reservations").size(), c.rows);
    }
    int recurrency = recurrency::Weekly, count = -1;
    NormaliseSeries(recurrency, count);
    EXPECT_EQ(recurrency, 1);
    EXPECT_EQ(count, 0);
}

TEST_F(ReservationSaveTest, ASingleReservationIsRewrittenUnderItsKey)
{
    const int id = save(booking());
    sql("UPDATE tbl_Reservations SET Created='2026-11-01 00:00:00' WHERE ReservationID=1");
    ReservationEntries e = booking();
    e.ReservationID = id;
    e.CustomerID = 8;
    e.ResvBegin += 1.0 / 24;
    e.ResvPersons = 3;
    e.ResvState = 2;
    e.StateText = "Bestätigt";
    e.ObjectIDs = "3";
    EXPECT_EQ(save(e), id);
    EXPECT_EQ(rows("SELECT ReservationID, BeginDate, Persons, State, ListState, ListReserved, Created "
                   "FROM tbl_Reservations"),
              QStringList{"1|04.01.2027 20:00:00|3|2|Bestätigt|Tisch 3|01.11.2026"});
    EXPECT_EQ(links(id), "3");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tbl_Clients"), QStringList{"2"});
}

TEST_F(ReservationSaveTest, ASingleReservationMadeASeriesIsWrittenAnewWithANewKey)
{
    const int id = save(booking());
    ReservationEntries e = weekly(2);
    e.ReservationID = id;
    e.CustomerID = 8;
    const int parent = save(e);
    EXPECT_EQ(parent, 2);
    EXPECT_EQ(rows("SELECT ReservationID FROM tbl_Reservations WHERE ReservationID=1"), QStringList{});
    EXPECT_EQ(series(), (QStringList{"04.01.2027 19:00-21:00 parent=0 modified=0 active=1",
                                     "11.01.2027 19:00-21:00 parent=2 modified=0 active=1",
                                     "18.01.2027 19:00-21:00 parent=2 modified=0 active=1"}));
}

TEST_F(ReservationSaveTest, AnUnchangedSeriesRewritesItsRepeatsInDateOrderAndStepsPastThoseEditedAlone)
{
    const int parent = weeklySeries();
    const QStringList repeats = repeatKeys(parent);
    ASSERT_EQ(repeats.size(), 3);
    // The second repeat was edited alone (moved to 20:00), the third deactivated by the reservations list.
    ReservationEntries alone = booking();
    alone.ReservationID = repeats[1].toInt();
    alone.CustomerID = 8;
    alone.EditSerie = false;
    alone.ResvRepParentID = parent;
    alone.ResvBegin = kMonday + 14 + 20.0 / 24;
    alone.ResvEnd = kMonday + 14 + 22.0 / 24;
    EXPECT_EQ(save(alone), repeats[1].toInt());
    sql("UPDATE tbl_Reservations SET Active=0 WHERE ReservationID=" + repeats[2]);

    // The whole series moves to Tuesdays 18:00 with a new state, its settings unchanged.
    ReservationEntries e = weekly(3);
    e.SerieChanged = false;
    e.ReservationID = parent;
    e.CustomerID = 8;
    e.ResvBegin = kMonday + 1 + 18.0 / 24;
    e.ResvEnd = kMonday + 1 + 20.0 / 24;
    e.ResvState = 2;
    e.StateText = "Bestätigt";
    EXPECT_FALSE(AsksAboutEditedRepeats(parent, false));
    EXPECT_EQ(save(e), parent);
    EXPECT_EQ(series(), (QStringList{"05.01.2027 18:00-20:00 parent=0 modified=0 active=1",
                                     "12.01.2027 18:00-20:00 parent=1 modified=0 active=1",
                                     "18.01.2027 20:00-22:00 parent=1 modified=1 active=1",
                                     "26.01.2027 18:00-20:00 parent=1 modified=0 active=0"}));
    EXPECT_EQ(repeatKeys(parent), (QStringList{repeats[0], repeats[1], repeats[2]}));
    EXPECT_EQ(rows("SELECT ListState FROM tbl_Reservations ORDER BY BeginDate"),
              (QStringList{"Bestätigt", "Bestätigt", "Reserviert", "Bestätigt"}));
}

TEST_F(ReservationSaveTest, AChangedSeriesIsWrittenAnewAndLosesTheRepeatsEditedAlone)
{
    const int parent = weeklySeries();
    const int modified = repeatKeys(parent)[0].toInt();
    sql(QString("UPDATE tbl_Reservations SET RepModified=-1 WHERE ReservationID=%1").arg(modified));
    EXPECT_TRUE(AsksAboutEditedRepeats(parent, true));
    EXPECT_FALSE(AsksAboutEditedRepeats(parent, false));

    ReservationEntries e = weekly(1);
    e.ReservationID = parent;
    e.CustomerID = 8;
    const int newParent = save(e);
    EXPECT_EQ(newParent, 5);
    EXPECT_EQ(series(), (QStringList{"04.01.2027 19:00-21:00 parent=0 modified=0 active=1",
                                     "11.01.2027 19:00-21:00 parent=5 modified=0 active=1"}));
    EXPECT_EQ(rows("SELECT Repetitions FROM tbl_Reservations WHERE ReservationID=5"), QStringList{"1"});
    // A new reservation has nothing to lose, whatever rows without a parent say.
    sql("INSERT INTO tbl_Reservations (ReservationID, Active, RepParentID, RepModified) VALUES (30, -1, 0, -1)");
    EXPECT_FALSE(AsksAboutEditedRepeats(0, true));
}

TEST_F(ReservationSaveTest, ASeriesWithoutIntervalOrCountBecomesASingleReservationUnderItsKey)
{
    for (const auto& [interval, count] : {std::pair{recurrency::None, 3}, std::pair{recurrency::Weekly, 0}}) {
        SCOPED_TRACE(interval);
        sql("DELETE FROM tbl_Reservations");
        const int parent = weeklySeries();
        ReservationEntries e = booking();
        e.ReservationID = parent;
        e.CustomerID = 8;
        e.SerieChanged = true;
        e.ResvRecurrency = interval;
        e.ResvRepetitions = count;
        EXPECT_EQ(save(e), parent);
        EXPECT_EQ(rows("SELECT ReservationID, Recurrency, Repetitions, ListRepeats FROM tbl_Reservations"),
                  QStringList{QString("%1|1|0|keine").arg(parent)});
    }
}

TEST_F(ReservationSaveTest, ARepeatEditedAloneIsTheOnlyRowWritten)
{
    const int parent = weeklySeries();
    const QStringList repeats = repeatKeys(parent);
    const QStringList before = rows("SELECT * FROM tbl_Reservations WHERE ReservationID<>" + repeats[0]);
    ReservationEntries e = booking();
    e.ReservationID = repeats[0].toInt();
    e.CustomerID = 8;
    e.EditSerie = false;
    e.ResvRepParentID = parent;
    e.ResvBegin = kMonday + 7 + 12.0 / 24;
    e.ResvEnd = kMonday + 7 + 13.0 / 24;
    e.ObjectIDs = "3";
    EXPECT_EQ(save(e), repeats[0].toInt());
    EXPECT_EQ(rows("SELECT BeginDate, RepParentID, RepModified, Recurrency, Repetitions, Active, ListRepeats "
                   "FROM tbl_Reservations WHERE ReservationID=" +
                   repeats[0]),
              QStringList{QString("11.01.2027 12:00:00|%1|True|1|0|True|keine").arg(parent)});
    EXPECT_EQ(links(repeats[0].toInt()), "3");
    EXPECT_EQ(rows("SELECT * FROM tbl_Reservations WHERE ReservationID<>" + repeats[0]), before);
}

TEST_F(ReservationSaveTest, AClashOrAFailedCheckWritesNothing)
{
    // Table 2 is taken on the third Monday from 20:00.
    sql("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, Recurrency) "
        "VALUES (40, -1, '2027-01-18 20:00:00', '2027-01-18 23:00:00', 0, 1)");
    sql("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (40, 2)");
    const QString before = everyTable();

    ReservationSaveResult r = ReservationSave(weekly(3)).Save();
    EXPECT_EQ(r.outcome, ReservationSaveResult::Clash);
    EXPECT_EQ(fmt::generalDate(r.ConflictDate), "18.01.2027 20:00:00");
    EXPECT_EQ(everyTable(), before);

    // A check that cannot be made never counts as free.
    ReservationEntries e = booking();
    e.ObjectIDs = "1,x";
    r = ReservationSave(e).Save();
    EXPECT_EQ(r.outcome, ReservationSaveResult::Failed);
    EXPECT_FALSE(r.Description.isEmpty());
    EXPECT_EQ(everyTable(), before);

    // One series fewer fits.
    EXPECT_EQ(ReservationSave(weekly(1)).Save().outcome, ReservationSaveResult::Saved);
}

TEST_F(ReservationSaveTest, TheCheckCoversTheDatesTheSaveBooksAndARewriteKeepsCancelledDatesCancelled)
{
    // The weekly series of four Mondays 19:00-21:00 on tables 1 and 2 (the repeats R1, R2 and R3 on 11, 18 and
    // 25 January), changed as the case says; another booking OTHER of one table; then a change of the whole
    // series: its persons only, or its count or days, which writes it anew.
    const char* cancelThird = "UPDATE tbl_Reservations SET Active=0 WHERE ReservationID=R2";
    const char* otherOn18th = "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, "
                              "Recurrency) VALUES (OTHER, -1, '2027-01-18 19:30:00', '2027-01-18 21:00:00', 0, 1)";
    const auto persons = [](ReservationEntries& e) { e.ResvPersons = 5; };
    const auto count = [](int n) {
        return [n](ReservationEntries& e) {
            e.SerieChanged = true;
            e.ResvRepetitions = n;
        };
    };
    const struct
    {
        const char* name;
        std::vector<const char*> before; // after the series is stored
        int otherTable;                  // the table of booking OTHER
        std::function<void(ReservationEntries&)> change;
        const char* clash; // the clash's begin; nullptr when the save goes through
        // Every reservation afterwards ("P" stands for the series parent's key).
        QStringList after;
    } cases[] = {
        {"a cancelled date, booked for another guest; the persons changed",
         {cancelThird, otherOn18th},
         2,
         persons,
         nullptr,
         {"04.01.2027 19:00-21:00 parent=0 modified=0 active=1", "11.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "18.01.2027 19:00-21:00 parent=P modified=0 active=0", "18.01.2027 19:30-21:00 parent=0 modified=0 active=1",
          "25.01.2027 19:00-21:00 parent=P modified=0 active=1"}},
        {"a date edited alone moved to the Tuesday, its Monday booked for another guest; the persons changed",
         {"UPDATE tbl_Reservations SET BeginDate='2027-01-12 19:00:00', EndDate='2027-01-12 21:00:00', "
          "RepModified=-1 WHERE ReservationID=R1",
          "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, Recurrency) "
          "VALUES (OTHER, -1, '2027-01-11 19:00:00', '2027-01-11 20:00:00', 0, 1)"},
         1,
         persons,
         nullptr,
         {"04.01.2027 19:00-21:00 parent=0 modified=0 active=1", "11.01.2027 19:00-20:00 parent=0 modified=0 active=1",
          "12.01.2027 19:00-21:00 parent=P modified=1 active=1", "18.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "25.01.2027 19:00-21:00 parent=P modified=0 active=1"}},
        {"an active date booked for another guest; the persons changed",
         {"INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, Recurrency) "
          "VALUES (OTHER, -1, '2027-01-25 20:00:00', '2027-01-25 23:00:00', 0, 1)"},
         2,
         persons,
         "25.01.2027 20:00:00",
         {}},
        {"a cancelled date, booked for another guest; one date more",
         {cancelThird, otherOn18th},
         2,
         count(4),
         nullptr,
         {"04.01.2027 19:00-21:00 parent=0 modified=0 active=1", "11.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "18.01.2027 19:00-21:00 parent=P modified=0 active=0", "18.01.2027 19:30-21:00 parent=0 modified=0 active=1",
          "25.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "01.02.2027 19:00-21:00 parent=P modified=0 active=1"}},
        {"a cancelled date; the old count typed again",
         {cancelThird},
         0,
         count(3),
         nullptr,
         {"04.01.2027 19:00-21:00 parent=0 modified=0 active=1", "11.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "18.01.2027 19:00-21:00 parent=P modified=0 active=0",
          "25.01.2027 19:00-21:00 parent=P modified=0 active=1"}},
        {"a date edited alone to another time and then cancelled; one date fewer",
         {"UPDATE tbl_Reservations SET BeginDate='2027-01-18 12:00:00', EndDate='2027-01-18 14:00:00', "
          "RepModified=-1, Active=0 WHERE ReservationID=R2"},
         0,
         count(2),
         nullptr,
         {"04.01.2027 19:00-21:00 parent=0 modified=0 active=1", "11.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "18.01.2027 19:00-21:00 parent=P modified=0 active=0"}},
        {"a cancelled Monday, the series moved to Tuesdays: the new Tuesday is booked and checked",
         {cancelThird, "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, "
                       "Recurrency) VALUES (OTHER, -1, '2027-01-19 19:30:00', '2027-01-19 21:00:00', 0, 1)"},
         2,
         [](ReservationEntries& e) {
             e.SerieChanged = true;
             e.ResvBegin += 1;
             e.ResvEnd += 1;
         },
         "19.01.2027 19:30:00",
         {}},
        {"a cancelled Monday, the series moved to Tuesdays",
         {cancelThird},
         0,
         [](ReservationEntries& e) {
             e.SerieChanged = true;
             e.ResvBegin += 1;
             e.ResvEnd += 1;
         },
         nullptr,
         {"05.01.2027 19:00-21:00 parent=0 modified=0 active=1", "12.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "19.01.2027 19:00-21:00 parent=P modified=0 active=1",
          "26.01.2027 19:00-21:00 parent=P modified=0 active=1"}},
        {"a date edited alone moved away, its Monday booked for another guest; one date more books the Monday",
         {"UPDATE tbl_Reservations SET BeginDate='2027-01-12 19:00:00', EndDate='2027-01-12 21:00:00', "
          "RepModified=-1 WHERE ReservationID=R1",
          "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, Recurrency) "
          "VALUES (OTHER, -1, '2027-01-11 19:00:00', '2027-01-11 20:00:00', 0, 1)"},
         1,
         count(4),
         "11.01.2027 19:00:00",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM tbl_Reservations");
        sql("DELETE FROM tbl_ResvObjects");
        const int parent = weeklySeries();
        const QStringList repeats = repeatKeys(parent);
        ASSERT_EQ(repeats.size(), 3);
        const QString other = QString::number(parent + 10);
        const auto keys = [&](QString statement) {
            return statement.replace("R1", repeats[0])
                .replace("R2", repeats[1])
                .replace("R3", repeats[2])
                .replace("OTHER", other);
        };
        for (const char* statement : c.before)
            sql(keys(statement));
        if (c.otherTable)
            sql(QString("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (%1, %2)")
                    .arg(other)
                    .arg(c.otherTable));
        const QString otherRow = rows("SELECT * FROM tbl_Reservations WHERE ReservationID=" + other).join('\n');
        const QString before = everyTable();

        ReservationEntries e = weekly(3);
        e.SerieChanged = false;
        e.ReservationID = parent;
        e.CustomerID = 8;
        c.change(e);
        const ReservationSaveResult r = ReservationSave(e).Save();
        if (c.clash) {
            EXPECT_EQ(r.outcome, ReservationSaveResult::Clash);
            EXPECT_EQ(fmt::generalDate(r.ConflictDate), c.clash);
            EXPECT_EQ(everyTable(), before);
            continue;
        }
        EXPECT_EQ(r.outcome, ReservationSaveResult::Saved)
            << r.Description.toStdString() << " clash " << fmt::generalDate(r.ConflictDate).toStdString();
        if (r.outcome != ReservationSaveResult::Saved) continue;
        EXPECT_EQ(series().join('\n'),
                  c.after.join('\n').replace("parent=P", QString("parent=%1").arg(r.ReservationID)));
        EXPECT_EQ(rows("SELECT * FROM tbl_Reservations WHERE ReservationID=" + other).join('\n'), otherRow);
        // Every date the series writes carries the change, the cancelled ones too.
        EXPECT_EQ(rows(QString("SELECT DISTINCT Persons FROM tbl_Reservations WHERE (ReservationID=%1 OR "
                               "RepParentID=%1) AND RepModified=0")
                           .arg(r.ReservationID)),
                  QStringList{QString::number(e.ResvPersons)});
    }
}

TEST_F(ReservationSaveTest, AFailureAtTheThirdRepeatLeavesEveryTableAsItWas)
{
    // A series of four Mondays to change, then a failure on writing the third repeat's links.
    const int parent = weeklySeries();
    // The rows this save writes carry the user "Ole"; the links of its third repeat cannot be written.
    sql("CREATE TRIGGER fail_third BEFORE INSERT ON tbl_ResvObjects WHEN (SELECT COUNT(*) FROM tbl_Reservations "
        "WHERE RepParentID<>0 AND MutUser='Ole') >= 3 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    globals().CurrentUserName = "Ole";
    const QString before = everyTable();

    ReservationEntries changed = weekly(5); // deletes the series, then writes a new one
    changed.ReservationID = parent;
    changed.CustomerID = 8;
    changed.CustomerFields[1].second = "Schmidt";
    changed.CheckedPrefs = {2};
    ReservationEntries fresh = weekly(4); // a new customer and a new series
    fresh.ObjectIDs = "3";
    ReservationEntries rewrite = weekly(3); // the existing repeats rewritten one by one
    rewrite.SerieChanged = false;
    rewrite.ReservationID = parent;
    rewrite.CustomerID = 8;
    for (const ReservationEntries& e : {changed, fresh, rewrite}) {
        SCOPED_TRACE(e.ReservationID);
        const ReservationSaveResult r = ReservationSave(e).Save();
        EXPECT_EQ(r.outcome, ReservationSaveResult::Failed);
        EXPECT_EQ(r.Description, "Datenträger voll");
        EXPECT_EQ(everyTable(), before);
        EXPECT_EQ(globals().DBConnection.transactionLevel(), 0);
    }
    // Without the fault the same save goes through.
    sql("DROP TRIGGER fail_third");
    EXPECT_EQ(ReservationSave(changed).Save().outcome, ReservationSaveResult::Saved);
}

TEST(ReservationEntriesReading, PersonsAndCountReadGermanNumbersOnly)
{
    const struct
    {
        const char* text;
        int persons; // 0: refused
        int count;
    } cases[] = {
        {"4", 4, 4},   {" 12 ", 12, 12},     {"2,6", 3, 3}, {"2,5", 2, 2},  {"3,5", 4, 4}, {"1.000", 1000, 1000},
        {"0", 0, 0},   {"0,4", 0, 0},        {"-3", 0, 0},  {"", 0, 0},     {"abc", 0, 0}, {"1.1", 0, 0},
        {"2.6", 0, 0}, {"24.12.2026", 0, 0}, {"1E9", 0, 0}, {"&H10", 0, 0}, {"5x", 0, 0},  {"99999999999", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int persons = 0;
        EXPECT_EQ(ReadPersons(c.text, persons), c.persons != 0);
        EXPECT_EQ(persons, c.persons);
        EXPECT_EQ(ReadRepetitions(c.text), c.count);
    }
}

TEST(ReservationEntriesReading, GetListClientNamesFirmAndCity)
{
    const struct
    {
        const char *first, *last, *firm, *city, *expected;
    } cases[] = {
        {"Anna", "Müller", "", "", "Anna Müller"},
        {"Anna", "Müller", "", " Bonn", "Anna Müller ( Bonn)"},
        {"", "Müller", "Post ", "  ", "Müller (Post )"},
        {"Anna", "Müller", "Post", "Bonn", "Anna Müller (Post, Bonn)"},
        {" ", " ", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GetListClient(c.first, c.last, c.firm, c.city), c.expected);
    }
}

TEST(ReservationEntriesReading, TheFirstMissingCustomerEntryIsNamed)
{
    const struct
    {
        Variant salutation;
        const char *lastName, *phone, *mobile;
        int text;
    } cases[] = {
        {1, "Müller", "0228 1", "", 0}, {1, "Müller", "", "0171 2", 0}, {0, "Müller", "0228 1", "", 89},
        {Variant(), "", "", "", 89},    {1, "   ", "0228 1", "", 90},   {1, "Müller", " ", " ", 91},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReservationEntries e;
        e.CustomerFields = {
            {"SalutationFX", c.salutation}, {"LastName", c.lastName}, {"Phone", c.phone}, {"Mobile", c.mobile}};
        EXPECT_EQ(MissingCustomerEntry(e), c.text);
    }
}
