// The customer list's search beside the same two SELECTs run through sqlite3 directly, on 100,000
// customers, in one run. The search text has two words that no single field holds together, so the AND
// condition finds nothing and the list reads the OR condition (11 customers) as its rows:
//   CustomerFilter      SetFilter of the customer list: both statements, the rows read, the list laid out;
//   CustomerFilter_Ref  the AND statement and then the OR statement prepared, stepped to their end and
//                       every column of every row read, through sqlite3 (its own LIKE and NOCASE).
#include "BenchDatabase.h"
#include "controls/DbList.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "masterdata/CustomerList.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
const QString kSearch = QStringLiteral("Müller7777 Zürich");

struct Database : bench::ClientsDatabase
{
    Database() : ClientsDatabase(kRows) { tbn::globals().DBConnection.Open(path); }
};

Database& database()
{
    static Database db;
    return db;
}

// The condition the list builds, with the joiner in place, ordered by the names as SQLite's own NOCASE orders
// them (a plain connection lacks the program's collation of the column).
QString condition(const QString& joiner)
{
    QStringList groups;
    for (const char* field : {"Firm", "FirstName", "LastName", "ZIP", "City", "Mobile", "Fax", "Phone", "Email"})
        groups << tbn::BuildSearchCondition(QLatin1String(field) + QStringLiteral(" like"), kSearch, joiner,
                                            QStringLiteral("%"));
    return QStringLiteral("SELECT * FROM tbl_Clients WHERE ") + groups.join(QStringLiteral(" OR ")) +
           QStringLiteral(" ORDER BY LastName COLLATE NOCASE");
}

void CustomerFilter(benchmark::State& state)
{
    database();
    tbn::CustomerList list;
    int rows = 0;
    for (auto _ : state) {
        list.SetFilter(kSearch);
        rows = list.list()->model().RecordCount();
        state.PauseTiming();
        list.SetFilter(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void CustomerFilter_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sqlAnd = condition(QStringLiteral("AND")).toUtf8();
    const QByteArray sqlOr = condition(QStringLiteral("OR")).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        for (const QByteArray* sql : {&sqlAnd, &sqlOr}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql->constData(), -1, &st, nullptr);
            rows = 0;
            const int columns = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            }
            sqlite3_finalize(st);
            if (rows > 0) break;
        }
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(CustomerFilter_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(CustomerFilter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
