#include "InitDatabase.h"

#include "Schema.h"
#include "Settings.h"
#include "SqlHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/IniSettings.h"
#include "core/Passwords.h"
#include "language/Language.h"
#include "platform/DbFailures.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SqlDialect.h"

#include <vector>

namespace tbn {
namespace {

// Runs one step of the initialisation. A step the engine refuses is shown and the next one runs; a database
// that cannot be written (read-only, full, held by another workstation past the wait) raises the error at the
// first such step: the initialisation ends there, its transaction rolls back, and the caller says it once.
template <class Step> void runStep(Step step)
{
    try {
        step();
    } catch (const DbError& e) {
        if (writeFailureOf(e.sqliteCode()) != WriteFailure::None) throw;
        ShowError(GetText(30), e.description());
    }
}

// Runs one statement of the initialisation, as a step.
void execute(const QString& sql, const std::vector<Variant>& values = {})
{
    runStep([&] {
        Statement st = globals().DBConnection.prepare(sql::translate(sql), sql);
        for (size_t i = 0; i < values.size(); ++i)
            st.bind(static_cast<int>(i) + 1, values[i]);
        st.run();
    });
}

void createOpeningHours()
{
    if (GetRecordCount(QStringLiteral("tbl_OpenHours")) == 7) return; // the opening hours the user set stay
    execute(QStringLiteral("DELETE FROM tbl_OpenHours"));
    for (int i = 1; i <= 7; ++i) {
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=0"));
        rs.AddNew();
        rs["OpenHourID"] = i;
        rs["Time1"] = QString();
        rs["Time2"] = QString();
        rs["Time3"] = QStringLiteral("08:00");
        rs["Time4"] = QStringLiteral("23:00");
        rs["DayClosed"] = 0;
        rs.Update();
    }
}

void listLanguages()
{
    execute(QStringLiteral("DELETE FROM tbl_Languages"));
    FindHandle search;
    int n = 0;
    for (QString name = FindNextFileName(search, paths::inProgramFolder(QStringLiteral("language/*.language")));
         !name.isEmpty(); name = FindNextFileName(search, QString())) {
        ++n;
        execute(QStringLiteral("INSERT INTO tbl_Languages (LanguageID, LanguageName) VALUES (?, ?)"),
                {Variant(n), Variant(GetBaseName(name))});
    }
}

struct LookupRow
{
    int key;
    std::vector<Variant> values; // texts bound, numbers as they are
};

void refill(const QString& table, const QString& columns, const std::vector<LookupRow>& rows)
{
    execute(QStringLiteral("DELETE FROM ") + table);
    for (const LookupRow& row : rows) {
        QString placeholders;
        for (size_t i = 0; i < row.values.size(); ++i) placeholders += QStringLiteral(", ?");
        execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ") + columns + QStringLiteral(" VALUES (") +
                    QString::number(row.key) + placeholders + QLatin1Char(')'),
                row.values);
    }
}

void refillLookups()
{
    const auto t = [](int number) { return Variant(GetText(number)); };
    refill(QStringLiteral("tbl_ObjectTypes"), QStringLiteral("(ObjectTypeID, ObjectType)"),
           {{1, {t(3)}}, {2, {t(4)}}, {3, {t(5)}}});
    refill(QStringLiteral("tbl_Salutations"), QStringLiteral("(SalutationID, Salutation, LetterSalutation)"),
           {{1, {t(179), t(180)}}, {2, {t(181), t(182)}}});
    refill(QStringLiteral("tbl_UserTypes"), QStringLiteral("(UserTypeID, UserType)"), {{1, {t(6)}}, {2, {t(7)}}});
    refill(QStringLiteral("tbl_TimeGrids"), QStringLiteral("(TimegridID, TimegridText, Minutes)"),
           {{1, {t(8), 15}}, {2, {t(9), 30}}, {3, {t(10), 60}}});
    refill(QStringLiteral("tbl_ResvAutoDelete"), QStringLiteral("(ResvAutoDeleteID, DeleteText, Days)"),
           {{1, {t(11), 0}}, {2, {t(12), 7}}, {3, {t(13), 31}}, {4, {t(14), 62}}, {5, {t(15), 365}}});
    refill(QStringLiteral("tbl_Intervals"), QStringLiteral("(IntervalID, IntervalText)"),
           {{1, {t(16)}}, {2, {t(17)}}, {3, {t(18)}}, {4, {t(19)}}, {5, {t(20)}}, {6, {t(21)}}});
    refill(QStringLiteral("tbl_States"), QStringLiteral("(StateID, StateText)"),
           {{1, {t(22)}}, {2, {t(23)}}, {3, {t(24)}}, {4, {t(25)}}});
    const auto d = [](const char* amount, int unit) { return Variant(QLatin1String(amount) + GetText(unit)); };
    refill(QStringLiteral("tbl_Durations"), QStringLiteral("(DurationID, DurationText, Minutes)"),
           {{1, {d("30 ", 184), 30}},
            {2, {d("1 ", 185), 60}},
            {3, {d("1.5 ", 186), 90}},
            {4, {d("2 ", 186), 120}},
            {5, {d("3 ", 186), 180}},
            {6, {d("4 ", 186), 240}},
            {7, {d("5 ", 186), 300}},
            {8, {d("6 ", 186), 360}},
            {9, {d("7 ", 186), 420}},
            {10, {d("8 ", 186), 480}},
            {11, {d("9 ", 186), 540}},
            {12, {d("10 ", 186), 600}},
            {13, {d("1 ", 187), 1440}}});
}

} // namespace

bool InitDatabase()
{
    GlobalState& g = globals();
    // A database of an earlier version gets what the schema has gained since, and its text order is put in order.
    for (const QString& statement : SchemaUpdates())
        execute(statement);
    runStep([&] { UpdateTextCollation(g.DBConnection); });
    {
        // One transaction for the rows made here: a failed start never leaves the tables half refilled.
        Transaction transaction(g.DBConnection);
        createOpeningHours();
        listLanguages();
        transaction.commit();
    }
    LoadSettings();
    EnsureDefaultUser();
    if (!FileExists(language().LanguageFilePath)) {
        ShowError(QStringLiteral("Fehler"),
                  QStringLiteral("Keine Sprachdatei gefunden!\r\n\r\nBitte Installieren Sie tablinor erneut."));
        return false;
    }
    Recordset venue = OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM tbl_Venues WHERE Active<>0"));
    g.CurrentVenueID = 0;
    g.CurrentVenueText = GetText(venue.Eof() ? 2 : 1);
    {
        Transaction transaction(g.DBConnection);
        refillLookups();
        transaction.commit();
    }
    // On the first start the lookups were empty when the settings were loaded.
    LoadDurationSettings();
    return true;
}

void EnsureDefaultUser()
{
    try {
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Users WHERE UserTypeFX=1"));
        if (rs.State() == 0 || !rs.Eof()) return;
        const QString login = ReadIniValue(QStringLiteral("DefaultUser"), QStringLiteral("Login"));
        const QString password = ReadIniValue(QStringLiteral("DefaultUser"), QStringLiteral("Password"));
        if (login.isEmpty() || password.isEmpty()) return;
        rs.AddNew();
        rs["Login"] = login;
        rs["Password"] = HashPassword(password);
        // Both names, as the user editor requires them: changing the password there is all it takes.
        rs["LastName"] = GetText(6);
        rs["FirstName"] = QStringLiteral("System");
        rs["UserTypeFX"] = 1;
        rs["MutUser"] = QStringLiteral("System");
        rs.Update();
    } catch (const Error&) {
    }
}

} // namespace tbn
