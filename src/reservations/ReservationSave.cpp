#include "ReservationSave.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Recurrence.h"
#include "data/Availability.h"
#include "data/Lookups.h"
#include "data/SqlHelpers.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QRegularExpression>
#include <cstdint>
#include <exception>
#include <set>

namespace tbn {
namespace {

QString n(int value)
{
    return QString::number(value);
}

int key(const Variant& value)
{
    return static_cast<int>(SafeCLng(value));
}

// A number as the user types it in the German format: digits with group points and a decimal comma, and a
// sign. A date ("1.1"), an exponent or a hexadecimal number is no number here.
bool readGermanNumber(const QString& text, double& value)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[+-]?[0-9.,]+\\s*$"));
    return plain.match(text).hasMatch() && fmt::parseNumber(text, value);
}

// A typed number rounded to a whole number (halves to the even number); false when it is none or does not
// fit 32 bits.
bool readWholeNumber(const QString& text, int& out)
{
    double v = 0;
    if (!readGermanNumber(text, v)) return false;
    v = roundHalfEven(v);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

Variant ReservationEntries::customerField(const QString& column) const
{
    for (const auto& [name, value] : CustomerFields)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return value;
    return Variant();
}

void NormaliseSeries(int& recurrency, int& repetitions)
{
    if (repetitions < 0) repetitions = 0;
    if (recurrency < 2) repetitions = 0;
    if (repetitions == 0) recurrency = 1;
}

bool ReadPersons(const QString& text, int& persons)
{
    int v = 0;
    if (!readWholeNumber(text, v) || v < 1) return false;
    persons = v;
    return true;
}

int ReadRepetitions(const QString& text)
{
    int v = 0;
    if (!readWholeNumber(text, v) || v < 0) return 0;
    return v;
}

QString GetListClient(const QString& firstName, const QString& lastName, const QString& firm, const QString& city)
{
    const QString name = (firstName + QLatin1Char(' ') + lastName).trimmed();
    const bool hasFirm = !firm.trimmed().isEmpty();
    const bool hasCity = !city.trimmed().isEmpty();
    if (hasFirm && hasCity) return name + QStringLiteral(" (") + firm + QStringLiteral(", ") + city + QLatin1Char(')');
    if (hasFirm) return name + QStringLiteral(" (") + firm + QLatin1Char(')');
    if (hasCity) return name + QStringLiteral(" (") + city + QLatin1Char(')');
    return name;
}

QString GetListClient(const ReservationEntries& e)
{
    return GetListClient(
        e.customerField(QStringLiteral("FirstName")).text(), e.customerField(QStringLiteral("LastName")).text(),
        e.customerField(QStringLiteral("Firm")).text(), e.customerField(QStringLiteral("City")).text());
}

int MissingCustomerEntry(const ReservationEntries& e)
{
    if (SafeCLng(e.customerField(QStringLiteral("SalutationFX"))) == 0) return 89;
    if (e.customerField(QStringLiteral("LastName")).text().trimmed().isEmpty()) return 90;
    if (e.customerField(QStringLiteral("Phone")).text().trimmed().isEmpty() &&
        e.customerField(QStringLiteral("Mobile")).text().trimmed().isEmpty())
        return 91;
    return 0;
}

bool AsksAboutEditedRepeats(int reservationId, bool serieChanged)
{
    // A new reservation has no repeats to lose.
    return reservationId != 0 && serieChanged && SeriesHasModifiedElements(reservationId);
}

RowSnapshot ReservationSnapshot(int reservationId, Recordset* rs)
{
    static const QStringList columns{QStringLiteral("ClientFX"),    QStringLiteral("BeginDate"),
                                     QStringLiteral("EndDate"),     QStringLiteral("Persons"),
                                     QStringLiteral("State"),       QStringLiteral("RepParentID"),
                                     QStringLiteral("Recurrency"),  QStringLiteral("Repetitions"),
                                     QStringLiteral("RepModified"), QStringLiteral("Active")};
    return ReadSnapshot(
        RowSnapshot(QStringLiteral("tbl_Reservations"), QStringLiteral("ReservationID"), reservationId), columns, rs,
        [](RowSnapshot& snapshot) {
            snapshot.addList(QStringLiteral("SELECT VenueObjectFX FROM tbl_ResvObjects WHERE ReservationFX="),
                             QStringLiteral("ORDER BY VenueObjectFX"));
            snapshot.addList(QStringLiteral("SELECT ReservationID FROM tbl_Reservations WHERE RepParentID="),
                             QStringLiteral("ORDER BY ReservationID"));
        });
}

ReservationSave::ReservationSave(ReservationEntries entries) : m_in(std::move(entries)) {}

ReservationSave::~ReservationSave() = default;

ReservationSaveResult ReservationSave::Save()
{
    ReservationSaveResult result;
    NormaliseSeries(m_in.ResvRecurrency, m_in.ResvRepetitions);
    if (m_in.ReservationID == 0) m_in.EditSerie = true;
    try {
        // The write lock is held from the check to the commit, so no other copy of the program can book the
        // objects in between; a failure anywhere rolls back everything written so far.
        Transaction transaction(globals().DBConnection);
        // Before anything is deleted or written, so that a series this save writes anew does not count.
        if (!storedAsRead(result)) return result;
        planSeries();
        double conflict = 0;
        if (!AreObjectsAvailable(m_in.ReservationID, m_in.ObjectIDs, bookedOccurrences(), conflict)) {
            result.outcome = ReservationSaveResult::Clash;
            result.ConflictDate = conflict;
            return result;
        }
        QString ids;
        if (NormalizeIdList(m_in.ObjectIDs, ids)) m_objects = ids.split(QLatin1Char(','));
        m_today = oledate::today();
        m_user = globals().CurrentUserName;

        saveCustomer();
        computeTexts();
        deleteForSeriesChange();
        saveEditedRow();
        writeLinks(m_in.ReservationID, false);
        if (m_in.ResvRecurrency >= 2 && m_in.EditSerie) saveSeries();
        transaction.commit();
    } catch (const Error& e) {
        result.outcome = ReservationSaveResult::Failed;
        result.Description = e.description();
        return result;
    } catch (const std::exception& e) {
        result.outcome = ReservationSaveResult::Failed;
        result.Description = QString::fromLocal8Bit(e.what());
        return result;
    }
    result.outcome = ReservationSaveResult::Saved;
    result.ReservationID = m_in.ReservationID;
    result.CustomerID = m_in.CustomerID;
    return result;
}

// Whether the reservation and the customer are still stored as the editor read them; otherwise the result
// says which one is gone or changed.
bool ReservationSave::storedAsRead(ReservationSaveResult& result) const
{
    const auto refuse = [&result](RowSnapshot::State state, bool customerRow) {
        result.outcome = state == RowSnapshot::Gone ? ReservationSaveResult::Gone : ReservationSaveResult::Changed;
        result.CustomerRow = customerRow;
        return false;
    };
    const RowSnapshot& reservation = m_in.StoredReservation;
    if (reservation.isSet() && reservation.key() == m_in.ReservationID)
        if (const RowSnapshot::State state = reservation.compareWithStored(); state != RowSnapshot::Unchanged)
            return refuse(state, false);
    const RowSnapshot& customer = m_in.StoredCustomer;
    if (customer.isSet() && customer.key() == m_in.CustomerID) {
        if (const RowSnapshot::State state = customer.compareWithStored(); state != RowSnapshot::Unchanged) {
            result.CustomerName = (customer.value(QStringLiteral("FirstName")).text() + QLatin1Char(' ') +
                                   customer.value(QStringLiteral("LastName")).text())
                                      .trimmed();
            return refuse(state, true);
        }
    }
    return true;
}

// Where the repeats of the series fall and which of them the save books. A series is written anew when the
// reservation is new, when its settings changed (the old series is deleted) or when its row is gone: its
// repeats step from the begin, and a date the old series had cancelled stays cancelled where the new one
// still has that day. Otherwise the existing repeats are rewritten in date order, each one step after the
// previous occurrence: a cancelled one stays cancelled, and one edited on its own is left where it is.
void ReservationSave::planSeries()
{
    m_repeats.clear();
    m_existingRepeats.reset();
    if (m_in.ResvRecurrency < recurrency::Daily || !m_in.EditSerie) return;
    Connection& conn = globals().DBConnection;
    const int id = m_in.ReservationID;
    if (id == 0 || m_in.SerieChanged) {
        m_seriesAnew = true;
    } else {
        Recordset row;
        row.Open(QStringLiteral("SELECT ReservationID FROM tbl_Reservations WHERE ReservationID=") + n(id), conn);
        m_seriesAnew = row.Eof();
    }
    double begin = m_in.ResvBegin, end = m_in.ResvEnd;
    if (m_seriesAnew) {
        std::set<double> cancelledDays;
        if (id != 0) {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT BeginDate, Active FROM tbl_Reservations WHERE RepParentID=") + n(id) +
                        QStringLiteral(" AND NOT ReservationID=") + n(id),
                    conn);
            for (; !rs.Eof(); rs.MoveNext()) {
                const Variant day = rs["BeginDate"].Value();
                if (key(rs["Active"].Value()) == 0 && day.isDate())
                    cancelledDays.insert(oledate::datePart(day.toDate()));
            }
        }
        for (int counter = 1; counter <= m_in.ResvRepetitions; ++counter) {
            StepOccurrence(m_in.ResvRecurrency, begin, end);
            m_repeats.push_back({begin, end, true, !cancelledDays.count(oledate::datePart(begin))});
        }
        return;
    }
    m_existingRepeats = std::make_unique<Recordset>();
    Recordset& rs = *m_existingRepeats;
    rs.Open(QStringLiteral("SELECT * FROM tbl_Reservations WHERE RepParentID=") + n(id) +
                QStringLiteral(" AND NOT ReservationID=") + n(id) + QStringLiteral(" ORDER BY BeginDate"),
            conn);
    for (; !rs.Eof(); rs.MoveNext()) {
        StepOccurrence(m_in.ResvRecurrency, begin, end);
        const bool written = key(rs["RepModified"].Value()) == 0;
        m_repeats.push_back({begin, end, written, written && key(rs["Active"].Value()) != 0});
    }
}

// The occurrences the save stores as active bookings: the reservation itself and the repeats it books.
std::vector<std::pair<double, double>> ReservationSave::bookedOccurrences() const
{
    std::vector<std::pair<double, double>> booked{{m_in.ResvBegin, m_in.ResvEnd}};
    for (const Repeat& repeat : m_repeats)
        if (repeat.active) booked.emplace_back(repeat.begin, repeat.end);
    return booked;
}

// The customer row (a customer typed in, or one whose row is gone, is added) and its preferences.
void ReservationSave::saveCustomer()
{
    Connection& conn = globals().DBConnection;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tbl_Clients WHERE ClientID=") + n(m_in.CustomerID), conn);
    const bool added = rs.Eof();
    if (added) rs.AddNew();
    for (const auto& [column, value] : m_in.CustomerFields) {
        Field field = rs.Fields(column);
        field = ValueForFieldType(value, field.Type());
    }
    if (added) rs["Created"] = Variant::fromDate(m_today);
    rs["MutDate"] = Variant::fromDate(m_today);
    rs["MutUser"] = m_user;
    if (key(rs["ClientID"].Value()) == 0)
        rs["ClientID"] = GetNewID(QStringLiteral("tbl_Clients"), QStringLiteral("ClientID"));
    rs.Update();
    m_in.CustomerID = key(rs["ClientID"].Value());

    const QString remove = QStringLiteral("DELETE FROM tbl_ClientsPrefs WHERE ClientFX=?");
    Statement del = conn.prepare(remove, remove);
    del.bind(1, m_in.CustomerID);
    del.run();
    const QString insert = QStringLiteral("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (?, ?)");
    for (int pref : m_in.CheckedPrefs) {
        Statement st = conn.prepare(insert, insert);
        st.bind(1, m_in.CustomerID);
        st.bind(2, pref);
        st.run();
    }
}

// The texts that are the same on the reservation row and every repeat, read once per save.
void ReservationSave::computeTexts()
{
    m_listClient = GetListClient(m_in);
    m_lastName = m_in.customerField(QStringLiteral("LastName")).text();
    m_listReserved = GetObjectTexts(m_in.ObjectIDs);
    m_reservedLetter = GetVenueObjectSummary(m_in.ObjectIDs);
    m_prefs = LeftWhole(GetClientPrefsText(m_in.CustomerID), 255);
    m_listRepeats = LeftWhole(GetIntervalText(m_in.ResvRecurrency, m_in.ResvRepetitions), 100);
}

// A reservation without a series loses its repeats; a series whose settings changed is written anew, so the
// row and its repeats (those edited on their own too) go.
void ReservationSave::deleteForSeriesChange()
{
    const int id = m_in.ReservationID;
    if (id == 0) return;
    Connection& conn = globals().DBConnection;
    if (m_in.ResvRecurrency == 1)
        conn.Execute(QStringLiteral("DELETE FROM tbl_Reservations WHERE RepParentID=") + n(id) +
                     QStringLiteral(" AND NOT ReservationID=") + n(id));
    else if (m_in.SerieChanged)
        conn.Execute(QStringLiteral("DELETE FROM tbl_Reservations WHERE RepParentID=") + n(id) +
                     QStringLiteral(" OR ReservationID=") + n(id));
}

void ReservationSave::writeCommonColumns(Recordset& rs, double begin, double end)
{
    rs["ClientFX"] = m_in.CustomerID;
    rs["BeginDate"] = Variant::fromDate(begin);
    rs["EndDate"] = Variant::fromDate(end);
    rs["ListDate"] = fmt::shortTime(begin) + QStringLiteral(" - ") + fmt::shortTime(end);
    rs["ListClient"] = m_listClient;
    rs["LastName"] = m_lastName;
    rs["Persons"] = m_in.ResvPersons;
    rs["ListPersons"] = m_in.ResvPersons;
    // The upper bound of the split list: two for three objects.
    rs["ObjectsCount"] = static_cast<int>(m_objects.size()) - 1;
    rs["ListReserved"] = m_listReserved;
    rs["ReservedLetter"] = m_reservedLetter;
    rs["ListRepeats"] = m_listRepeats;
    rs["State"] = m_in.ResvState;
    rs["ListState"] = m_in.StateText;
    rs["Prefs"] = m_prefs;
    rs["MutDate"] = Variant::fromDate(m_today);
    rs["MutUser"] = m_user;
}

// The row opened in the editor (added for a new reservation, or one written anew as a series).
void ReservationSave::saveEditedRow()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tbl_Reservations WHERE ReservationID=") + n(m_in.ReservationID),
            globals().DBConnection);
    const bool added = rs.Eof();
    if (added) {
        rs.AddNew();
        rs["Created"] = Variant::fromDate(m_today);
    }
    writeCommonColumns(rs, m_in.ResvBegin, m_in.ResvEnd);
    rs["RepParentID"] = m_in.ResvRepParentID;
    rs["Recurrency"] = m_in.ResvRecurrency;
    rs["Repetitions"] = m_in.ResvRepetitions;
    rs["RepModified"] = !m_in.EditSerie;
    rs["Active"] = true;
    if (key(rs["ReservationID"].Value()) == 0)
        rs["ReservationID"] = GetNewID(QStringLiteral("tbl_Reservations"), QStringLiteral("ReservationID"));
    rs.Update();
    m_in.ReservationID = key(rs["ReservationID"].Value());
}

// The repeats where planSeries put them: a series written anew gets ResvRepetitions new rows; an existing
// series has its repeats rewritten in date order. A repeat edited on its own is left as it is but keeps its
// place, so the dates step past it.
void ReservationSave::saveSeries()
{
    if (m_seriesAnew) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tbl_Reservations WHERE ReservationID=0"), globals().DBConnection);
        // The new repeats take the keys after the highest one, one after the other: nothing else writes the
        // table inside this transaction, so asking again for every repeat would give the same keys.
        int nextId = GetNewID(QStringLiteral("tbl_Reservations"), QStringLiteral("ReservationID"));
        for (const Repeat& repeat : m_repeats) {
            rs.AddNew();
            rs["ReservationID"] = nextId++;
            writeRepeat(rs, true, repeat);
        }
        return;
    }
    Recordset& rs = *m_existingRepeats;
    rs.MoveFirst();
    for (const Repeat& repeat : m_repeats) {
        if (repeat.written) writeRepeat(rs, false, repeat);
        rs.MoveNext();
    }
}

// A new repeat comes with its row added and its key set; it is booked unless its date was cancelled.
void ReservationSave::writeRepeat(Recordset& rs, bool added, const Repeat& repeat)
{
    rs["Created"] = Variant::fromDate(m_today);
    writeCommonColumns(rs, repeat.begin, repeat.end);
    rs["RepParentID"] = m_in.ReservationID;
    rs["Recurrency"] = 1;
    rs["Repetitions"] = 0;
    rs["RepModified"] = false;
    // A repeat the reservations list deactivated stays inactive.
    if (added) rs["Active"] = repeat.active;
    rs.Update();
    writeLinks(key(rs["ReservationID"].Value()), added);
}

// The reservation's links to its objects, in list order. A row just added under a new key has none to
// remove: keys are never handed out again, so no link of a deleted row can carry it.
void ReservationSave::writeLinks(int reservationId, bool newKey)
{
    Connection& conn = globals().DBConnection;
    const QString remove = QStringLiteral("DELETE FROM tbl_ResvObjects WHERE ReservationFX=?");
    if (!newKey) {
        Statement st = conn.prepare(remove, remove);
        st.bind(1, reservationId);
        st.run();
    }
    const QString insert = QStringLiteral("INSERT INTO tbl_ResvObjects (VenueObjectFX, ReservationFX) VALUES (?, ?)");
    for (const QString& object : m_objects) {
        Statement st = conn.prepare(insert, insert);
        st.bind(1, object.toInt());
        st.bind(2, reservationId);
        st.run();
    }
}

} // namespace tbn
