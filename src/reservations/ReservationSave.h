#pragma once

#include "data/RowSnapshot.h"
#include "platform/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace tbn {

class Recordset;

// What the reservation editor hands over for a save: its members, its working values and its entries.
struct ReservationEntries
{
    // The booked objects as a list of VenueObjectIDs ("3,7,12").
    QString ObjectIDs;
    // The reservation edited (0: a new one) and the customer shown (0: none, a customer typed in).
    int ReservationID = 0;
    int CustomerID = 0;
    // True: a single reservation or a whole series; false: one element of a series on its own.
    bool EditSerie = true;
    // The user picked an interval or typed a repeat count since the editor was opened.
    bool SerieChanged = false;

    double ResvBegin = 0;
    double ResvEnd = 0;
    int ResvPersons = 0;
    int ResvState = 1;
    int ResvRepParentID = 0;
    int ResvRecurrency = 1;  // 1 none, 2 daily, 3 working days, 4 weekly, 5 monthly, 6 yearly
    int ResvRepetitions = 0; // repeats after the first occurrence

    // The customer fields: the tbl_Clients column named by each field's Tag with the field's value (a text
    // box its text, a combo box its ID), in the editor's order.
    std::vector<std::pair<QString, Variant>> CustomerFields;
    // PrefIDs of the checked preference boxes.
    std::vector<int> CheckedPrefs;
    // The text the state combo box shows.
    QString StateText;

    // What the editor read of the stored rows it saves (ReservationSnapshot, CustomerSnapshot); unset for a
    // new reservation and a customer typed in. The save refuses to write when either is gone or changed.
    RowSnapshot StoredReservation;
    RowSnapshot StoredCustomer;

    // The value of a customer field by its column name; Empty when the editor has no such field.
    Variant customerField(const QString& column) const;
};

struct ReservationSaveResult
{
    enum Outcome
    {
        Saved,
        Clash,
        Failed,
        Gone,   // a row the editor read was deleted since
        Changed // a row the editor read was changed since
    };
    Outcome outcome = Failed;
    // Clash: BeginDate of the reservation that takes one of the objects at one of the occurrences.
    double ConflictDate = 0;
    // Gone or Changed: true when it is the customer row, false when it is the reservation; the customer's
    // name as it was read.
    bool CustomerRow = false;
    QString CustomerName;
    // Failed: what went wrong (the database's description).
    QString Description;
    // Saved: the keys written (a series written anew has a new key).
    int ReservationID = 0;
    int CustomerID = 0;
};

// Saves a reservation as the editor's OK does once its customer checks have passed: the series settings
// are normalised, the objects are checked at every occurrence the save books, then the customer row and its
// preferences, the reservation row with its display columns, its object links and the rows of its series are
// written. The check leaves out the dates the save does not book: a cancelled date of a series stays
// cancelled (a series written anew keeps each date cancelled that it still has, by its day), and a date
// edited on its own that the save leaves as it is keeps its own time.
// Check and writes run in one transaction: a clash writes nothing, and any failure rolls every table back
// to what it was. Before anything else the transaction compares the rows the editor read with the rows as
// stored: a reservation or customer deleted or changed since (at another workstation, or in another
// window) is written over by nothing. Nothing is shown; the caller reports the outcome. No window messages
// are processed.
class ReservationSave
{
public:
    explicit ReservationSave(ReservationEntries entries);
    ~ReservationSave();
    ReservationSaveResult Save();

private:
    // A repeat of the series as this save leaves it: its span, whether the save writes it, and whether it
    // is an active booking afterwards.
    struct Repeat
    {
        double begin = 0;
        double end = 0;
        bool written = true;
        bool active = true;
    };

    bool storedAsRead(ReservationSaveResult& result) const;
    void planSeries();
    std::vector<std::pair<double, double>> bookedOccurrences() const;
    void saveCustomer();
    void computeTexts();
    void deleteForSeriesChange();
    void saveEditedRow();
    void saveSeries();
    void writeRepeat(Recordset& rs, bool added, const Repeat& repeat);
    void writeCommonColumns(Recordset& rs, double begin, double end);
    void writeLinks(int reservationId, bool newKey);

    ReservationEntries m_in;
    // The series: written anew (new keys) or its existing repeats rewritten, in date order.
    bool m_seriesAnew = false;
    std::vector<Repeat> m_repeats;
    std::unique_ptr<Recordset> m_existingRepeats;
    QStringList m_objects;
    double m_today = 0;
    QString m_user;
    QString m_listClient, m_lastName, m_listReserved, m_reservedLetter, m_prefs, m_listRepeats;
};

// What the reservation editor read of a stored reservation: the columns it loads and the save writes from
// them (customer, begin, end, persons, state, series settings, the edited-alone and active flags), the booked
// objects and the keys of its repeats (a series written anew since has other keys). From the current row of
// rs, or read now when rs is null. When a reading fails the row counts as not read, so a save finds it
// changed and writes nothing.
RowSnapshot ReservationSnapshot(int reservationId, Recordset* rs = nullptr);

// Step 4 of OK: a repeat count below 0 counts as 0, an interval below 2 has no repeats, and no repeats mean
// no interval.
void NormaliseSeries(int& recurrency, int& repetitions);

// The number of persons typed: a whole number in the German format (fractions round to the nearest, halves
// to the even number) of at least 1; false for anything else (a date such as "1.1" is no number).
bool ReadPersons(const QString& text, int& persons);
// The repeat count typed: a whole number in the German format; 0 for anything else and for a negative count.
int ReadRepetitions(const QString& text);

// The customer as the reservations list shows it: "First Last", followed by the firm and the city in
// parentheses when they are given.
QString GetListClient(const QString& firstName, const QString& lastName, const QString& firm, const QString& city);
QString GetListClient(const ReservationEntries& entries);

// The language text (89, 90, 91) of the first customer entry OK misses: no salutation, no last name, neither
// telephone nor mobile number. 0 when the entries are complete.
int MissingCustomerEntry(const ReservationEntries& entries);

// Whether OK must ask before a changed series loses its repeats that were edited on their own.
bool AsksAboutEditedRepeats(int reservationId, bool serieChanged);

} // namespace tbn
