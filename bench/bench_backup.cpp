// The backup and the restore of a database of 100,000 reservations (one booked table each) and 20,000
// customers, beside the stock sqlite3 program: its ".dump" of the same database, and reading that dump back
// into an empty database. Both pairs write and read files in the same temporary folder.
#include "core/Globals.h"
#include "data/Backup.h"
#include "data/Restore.h"
#include "data/Schema.h"
#include "platform/Connection.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kReservations = 100000;
constexpr int kClients = 20000;

// Dialogs answered without a window: the save and open dialogs give the benchmark's file; messages are
// counted (an error fails the benchmark).
class QuietServices : public tbn::MessageService, public tbn::FileDialogService
{
public:
    QString path;
    int errors = 0;
    void showError(const QString& title, const QString& message, QObject*) override
    {
        ++errors;
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
    }
    void showInfo(const QString&, const QString&, QObject*) override {}
    int askQuestion(const QString&, const QString&, QObject*) override { return 6; }
    void showCritical(const QString&, const QString&) override {}
    int askChoice(const QString&, const QString&, const QStringList& buttons) override
    {
        return static_cast<int>(buttons.size()) - 1;
    }
    bool openFile(const tbn::FileDialogRequest&, QString& p) override
    {
        p = path;
        return true;
    }
    bool saveFile(const tbn::FileDialogRequest&, QString& p) override
    {
        p = path;
        return true;
    }
};

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::abort();
    }
}

struct Database
{
    QTemporaryDir dir;
    QString path;
    QuietServices services;
    Database()
    {
        tbn::paths::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath("Data");
        QDir(dir.path()).mkpath("language");
        QFile::copy(QStringLiteral(TABLINOR_SOURCE_DIR "/assets/language/Deutsch.language"),
                    dir.path() + "/language/Deutsch.language");
        path = dir.path() + "/Data/data.mdb";
        tbn::globals().IniFilePath = dir.path() + "/Data/tablinor.ini";
        tbn::CreateDatabase(path);

        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        exec(db, "BEGIN");
        exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Gaststube', -1, 10)");
        exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, Sort) "
                 "SELECT i, 1, 'Tisch ' || i, 1, 4, i * 10 FROM n");
        exec(db, "INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammgäste'), (2, 'Firmen')");
        exec(db, "INSERT INTO tbl_Users (UserID, LastName, Login, Password, UserTypeFX) VALUES (1, 'Admin', 'admin', "
                 "'admin', 1)");
        for (int day = 1; day <= 7; ++day)
            exec(db, ("INSERT INTO tbl_OpenHours VALUES (" + std::to_string(day) +
                      ", '11:30', '14:00', '17:30', '23:00', 0)")
                         .c_str());
        exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO tbl_Clients (ClientID, SalutationFX, GroupFX, LastName, FirstName, Firm, Address, ZIP, "
                 "City, Country, Phone, Email, Comments, ClientNo, Created, MutDate, MutUser) "
                 "SELECT i, 1 + i % 2, i % 3, 'Müller' || i, 'Anna', 'Gasthaus \"Zur Post\"', 'Hauptstraße ' || i, "
                 "'80331', 'München', 'Deutschland', '089 123456', 'anna@example.de', 'Fensterplatz bitte', 'K-' || i, "
                 "'2026-12-01 00:00:00', '2026-12-11 00:00:00', 'Admin' FROM n");
        exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO tbl_Reservations SELECT i, -1, datetime('2026-01-01', '+' || (i % 730) || ' days', "
                 "'+' || (11 + i % 10) || ' hours'), datetime('2026-01-01', '+' || (i % 730) || ' days', '+' || "
                 "(13 + i % 10) || ' hours'), 1 + i % 20000, 2 + i % 6, 1 + i % 4, 1, 0, 0, 0, "
                 "'Do, 24.12.2026', 'Müller' || (1 + i % 20000) || ' Anna', 'Müller' || (1 + i % 20000), "
                 "(2 + i % 6) || ' Personen', 1, 'Tisch ' || (1 + i % 40), 'T', NULL, 'Reserviert', 'Fensterplatz', "
                 "'2025-12-01 00:00:00', '2025-12-02 00:00:00', 'Admin' FROM n");
        exec(db, "INSERT INTO tbl_ResvObjects (ResvObjectID, ReservationFX, VenueObjectFX) "
                 "SELECT ReservationID, ReservationID, 1 + ReservationID % 40 FROM tbl_Reservations");
        exec(db, "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) SELECT ClientID, 1 + ClientID % 8 FROM tbl_Clients");
        exec(db, "COMMIT");
        sqlite3_close(db);

        tbn::globals().DatabasePath = path;
        tbn::globals().DBConnection.Open(path);
        tbn::Services::instance().setMessages(&services);
        tbn::Services::instance().setFileDialogs(&services);
    }
    QString file(const char* name) const { return dir.path() + "/" + name; }
};

Database& database()
{
    static Database db;
    return db;
}

int run(const QString& command)
{
    return std::system(command.toLocal8Bit().constData());
}

QString quoted(const QString& path)
{
    return "'" + path + "'";
}

void Backup(benchmark::State& state)
{
    Database& d = database();
    d.services.path = d.file("Sicherung.bak");
    for (auto _ : state)
        tbn::SaveBackup();
    if (d.services.errors) state.SkipWithError("the backup failed");
    state.counters["MB"] = QFileInfo(d.file("Sicherung.bak")).size() / 1e6;
}

void Backup_Ref(benchmark::State& state)
{
    Database& d = database();
    for (auto _ : state)
        if (run("sqlite3 " + quoted(d.path) + " .dump > " + quoted(d.file("dump.sql"))) != 0)
            state.SkipWithError("sqlite3 .dump failed");
    state.counters["MB"] = QFileInfo(d.file("dump.sql")).size() / 1e6;
}

void Restore(benchmark::State& state)
{
    Database& d = database();
    d.services.path = d.file("Sicherung.bak");
    if (!QFile::exists(d.services.path)) tbn::SaveBackup();
    for (auto _ : state)
        if (!tbn::RestoreBackup(d.services.path)) state.SkipWithError("the restore failed");
    sqlite3* db = tbn::globals().DBConnection.handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM tbl_Reservations), (SELECT count(*) FROM tbl_Clients)", -1,
                       &st, nullptr);
    sqlite3_step(st);
    if (sqlite3_column_int(st, 0) != kReservations || sqlite3_column_int(st, 1) != kClients)
        state.SkipWithError("wrong row counts after the restore");
    sqlite3_finalize(st);
}

void Restore_Ref(benchmark::State& state)
{
    Database& d = database();
    if (!QFile::exists(d.file("dump.sql"))) run("sqlite3 " + quoted(d.path) + " .dump > " + quoted(d.file("dump.sql")));
    // The stock program lacks the program's collation: the dump it reads names SQLite's NOCASE in its place.
    {
        QFile dump(d.file("dump.sql")), stock(d.file("stock.sql"));
        if (!dump.open(QIODevice::ReadOnly) || !stock.open(QIODevice::WriteOnly)) state.SkipWithError("no dump");
        stock.write(dump.readAll().replace(QByteArray("COLLATE ") + tbn::kTextCollation, "COLLATE NOCASE"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.file("empty.db"));
        state.ResumeTiming();
        if (run("sqlite3 " + quoted(d.file("empty.db")) + " < " + quoted(d.file("stock.sql"))) != 0)
            state.SkipWithError("sqlite3 could not read the dump");
    }
}

} // namespace

BENCHMARK(Backup_Ref)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Restore_Ref)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    database();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tbn::Services::instance().setMessages(nullptr);
    tbn::Services::instance().setFileDialogs(nullptr);
    return 0;
}
