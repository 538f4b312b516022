// The program's start as StartProgram runs it (the database opened and initialised, the main window made with
// its tabs and shown, its first paint done), on a restaurant's database with ten years of bookings, beside the
// same start on a database without bookings, in one run:
//   Start       one room with 40 tables and 150,000 reservations (about 41 a day over the ten years up to the
//               working day, and a few days after it);
//   Start_Ref   the same room and tables, no reservation.
// Each start runs on a program folder of its own with the build's pictures and the German language file; the
// clock stands at 18:00 of the working day. Ending the program (window, forms, pictures, connection) and
// registering the forms again for the next start are not timed.
#include "BenchDatabase.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "data/Schema.h"
#include "dialogs/Application.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "main/Startup.h"
#include "masterdata/ProgramForms.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kReservations = 150000;
constexpr int kTables = 40;
constexpr int kDays = 3653;

double workingDay()
{
    return tbn::oledate::fromDate(2026, 6, 16);
}

// A program folder as the installation leaves it: the delivered ini file and language file, the pictures the
// build renders, and a database with one room of kTables tables; withBookings, the ten years of reservations.
struct StartFolder
{
    QTemporaryDir dir;
    explicit StartFolder(bool withBookings)
    {
        QDir root(dir.path());
        root.mkpath("Data");
        root.mkpath("language");
        root.mkpath("Language");
        QFile::copy(TABLINOR_SOURCE_DIR "/assets/Data/tablinor.ini", root.filePath("Data/tablinor.ini"));
        QFile::copy(TABLINOR_SOURCE_DIR "/assets/language/Deutsch.language",
                    root.filePath("language/Deutsch.language"));
        QFile::link(TABLINOR_PROGRAM_DIR "/Pictures", root.filePath("Pictures"));
        QFile::link(TABLINOR_PROGRAM_DIR "/Language/Deutsch", root.filePath("Language/Deutsch"));
        const QString path = root.filePath("Data/data.mdb");
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [withBookings](sqlite3* db) {
            bench::exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)");
            bench::insertNumbered(db,
                                  "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                                  "Persons, Sort) VALUES (?1, 1, 'Tisch ' || ?1, 1, 4, ?1 * 10)",
                                  kTables);
            if (!withBookings) return;
            // Spread over the days from ten years before the working day to a few days after it, between 11:00
            // and 22:45.
            const auto begin = [](int i) {
                return workingDay() - (kDays - 4) + (i * 7919 % kDays) +
                       tbn::oledate::timeValue(11 + i % 12, (i % 4) * 15, 0);
            };
            bench::addListedReservations(db, 1, kReservations, begin, [](int i) { return 1 + i * 31 % kTables; });
        });
    }
};

StartFolder& historyFolder()
{
    static StartFolder folder(true);
    return folder;
}

StartFolder& emptyFolder()
{
    static StartFolder folder(false);
    return folder;
}

void startOn(benchmark::State& state, const StartFolder& folder)
{
    tbn::paths::setProgramFolder(folder.dir.path());
    tbn::oledate::setClock([] { return workingDay() + tbn::oledate::timeValue(18, 0, 0); });
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = tbn::StartProgram();
        if (!window) {
            state.SkipWithError("the program did not start");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        // The forms go with their factories: the next start finds them registered, as a new process does.
        tbn::UnloadSharedForms();
        window.reset();
        tbn::RegisterProgramForms();
        tbn::globals().DBConnection.Close();
        tbn::UnloadPics();
        tbn::clearPictureCache();
        state.ResumeTiming();
    }
    tbn::oledate::setClock({});
}

void Start(benchmark::State& state)
{
    startOn(state, historyFolder());
}

void Start_Ref(benchmark::State& state)
{
    startOn(state, emptyFolder());
}

} // namespace

BENCHMARK(Start_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(Start)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tbn::Application app(argc, argv);
    tbn::RegisterProgramForms();
    benchmark::Initialize(&argc, argv);
    historyFolder();
    emptyFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
