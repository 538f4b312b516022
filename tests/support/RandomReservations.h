#pragma once
// Random reservations for the tests that hold the searches through the BeginDate index against the plain
// overlap query.

#include "core/Globals.h"
#include "platform/Connection.h"
#include "platform/OleDate.h"

#include <QString>
#include <QStringList>

#include <random>

namespace tbn::test {

// Random reservations on eight tables (keys 1 to 8) around a fortnight from 22 February 2027, on a half-hour
// grid so that spans often touch, with the odd rows a database can hold: no end, an end before the begin,
// spans over midnight and over several days, dates not in the stored form, cancelled rows, rows on two
// tables, weekly series.
class RandomReservations
{
public:
    explicit RandomReservations(unsigned seed) : m_random(seed) {}

    int number(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }
    bool chance(int percent) { return number(1, 100) <= percent; }
    double slot(double day0, int days) { return day0 + number(0, days * 48 - 1) / 48.0; }

    // Fills the tables afresh with about `count` reservations; returns the highest key given.
    int fill(int count)
    {
        Transaction transaction(globals().DBConnection);
        sql("DELETE FROM tbl_Reservations");
        sql("DELETE FROM tbl_ResvObjects");
        int id = 0;
        while (id < count) {
            const double begin = chance(10) ? slot(day0() - 60, 30) : slot(day0(), 14);
            QString b = quoted(begin), e;
            const int kind = number(1, 100);
            if (kind <= 55)
                e = quoted(begin + number(0, 8) / 48.0); // up to four hours, also of no length
            else if (kind <= 65)
                e = quoted(begin + number(1, 6) + number(0, 47) / 48.0); // over several days
            else if (kind <= 75)
                e = "Null";
            else if (kind <= 85)
                e = quoted(begin - number(1, 96) / 48.0); // a damaged row: ends before it begins
            else {
                // dates not in the stored form
                const char* odd[][2] = {
                    {"'2027-02-31 10:00:00'", "'2027-03-03 12:00:00'"}, // read as 3 March
                    {"'2027-02-29 23:00:00'", "'2027-03-01 02:00:00'"},
                    {"'2027-02-28 24:30:00'", "'2027-03-01 02:00:00'"},
                    {"'2027-03-01'", "'2027-03-01 20:00:00'"},
                    {"'2027-03-02T18:00:00'", "'2027-03-02T20:00:00'"},
                    {"'2027-02-25 18:00:00'", "'2027-02-25 20:00:00 '"},
                    {"Null", "'2027-02-26 20:00:00'"},
                    {"46444.75", "'2027-02-26 20:00:00'"},
                    {"'2027-02-26 18:00:00'", "46444.9"},
                };
                const auto& pick = odd[number(0, 8)];
                b = pick[0];
                e = pick[1];
            }
            const bool active = !chance(15);
            const QString objects = objectList(number(1, 2));
            ++id;
            insert(id, b, e, active, chance(5) ? "Null" : "0", objects, 1);
            // a weekly series: the parent above and two repeats, each a week on
            if (chance(15) && b.startsWith("'") && e != "Null" && id + 2 <= count) {
                sql(QString("UPDATE tbl_Reservations SET Recurrency=4, Repetitions=2 WHERE ReservationID=%1").arg(id));
                const int parent = id;
                for (int k = 1; k <= 2; ++k) {
                    ++id;
                    insert(id, quoted(begin + 7 * k),
                           e == "Null" ? e : "DATETIME(" + e + ", '+" + QString::number(7 * k) + " days')",
                           active || chance(50), QString::number(parent), objects, 4);
                }
            }
        }
        transaction.commit();
        return id;
    }

    // n tables out of eight (a table can come twice)
    QString objectList(int n)
    {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << QString::number(number(1, 8));
        return ids.join(',');
    }

    static double day0() { return oledate::fromDate(2027, 2, 22); }
    // A date as an SQL literal in the stored form.
    static QString quoted(double date) { return "'" + oledate::toStorageText(date) + "'"; }

private:
    static void sql(const QString& statement) { globals().DBConnection.Execute(statement); }

    void insert(int id, const QString& begin, const QString& end, bool active, const QString& parent,
                const QString& objects, int recurrency)
    {
        sql(QString("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, "
                    "Recurrency, Repetitions) VALUES (%1, %2, %3, %4, %5, %6, 0)")
                .arg(id)
                .arg(active ? -1 : 0)
                .arg(begin, end, parent)
                .arg(recurrency));
        for (const QString& object : objects.split(','))
            sql(QString("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (%1, %2)")
                    .arg(id)
                    .arg(object));
    }

    std::mt19937 m_random;
};

} // namespace tbn::test
