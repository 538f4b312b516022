// The recordset beside raw sqlite3 on the same database and the same query: reading every field of
// 100,000 customers, and adding 10,000 customers in one transaction.
#include "BenchDatabase.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const char* kRead = "SELECT * FROM tbl_Clients";
constexpr int kRows = 100000;
constexpr int kAdds = 10000;

bench::ClientsDatabase& database()
{
    static bench::ClientsDatabase db(kRows);
    return db;
}

void RecordsetRead(benchmark::State& state)
{
    tbn::Connection conn;
    conn.Open(database().path);
    for (auto _ : state) {
        tbn::Recordset rs;
        rs.Open(QString::fromLatin1(kRead), conn);
        const int fields = rs.FieldCount();
        long long sum = 0;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < fields; ++i) {
                const tbn::Variant& v = rs.Fields(i).Value();
                sum += v.isString() ? v.stringValue().size() : v.type() == tbn::Variant::Type::Long ? v.longValue() : 1;
            }
        benchmark::DoNotOptimize(sum);
        if (rs.RecordCount() != kRows) state.SkipWithError("wrong row count");
    }
}

void RawRead(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kRead, -1, &st, nullptr);
        const int fields = sqlite3_column_count(st);
        long long sum = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < fields; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(st, i);
                    break;
                case SQLITE_TEXT:
                    sum += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) != nullptr);
                    break;
                default:
                    sum += 1;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    sqlite3_close(db);
}

void RecordsetAdd(benchmark::State& state)
{
    tbn::Connection conn;
    conn.Open(database().path);
    for (auto _ : state) {
        conn.BeginTrans();
        tbn::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tbl_Clients WHERE ClientID=0"), conn);
        for (int i = 0; i < kAdds; ++i) {
            rs.AddNew();
            rs["ClientID"] = 1000000 + i;
            rs["SalutationFX"] = 2;
            rs["GroupFX"] = i % 5;
            rs["LastName"] = QStringLiteral("Neumann");
            rs["FirstName"] = QStringLiteral("Jörg");
            rs["City"] = QStringLiteral("Köln");
            rs["Email"] = QStringLiteral("joerg@example.de");
            rs["Created"] = tbn::Variant::fromDate(46380);
            rs["MutUser"] = QStringLiteral("Admin");
            rs.Update();
        }
        conn.RollbackTrans();
    }
}

void RawAdd(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO tbl_Clients (ClientID, SalutationFX, GroupFX, LastName, FirstName, City, Email, "
                           "Created, MutUser) VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        for (int i = 0; i < kAdds; ++i) {
            sqlite3_bind_int(st, 1, 1000000 + i);
            sqlite3_bind_int(st, 2, 2);
            sqlite3_bind_int(st, 3, i % 5);
            sqlite3_bind_text(st, 4, "Neumann", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, "J\xc3\xb6rg", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "K\xc3\xb6ln", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 7, "joerg@example.de", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 8, "2026-12-24 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 9, "Admin", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RawAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetAdd)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    database();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
