#pragma once

#include <QString>

namespace tbn {

// Small read-only lookups that turn keys into values and display texts. None shows a message: when the
// row is missing or the query cannot run they give their "not found" value.
//
// ID lists are texts of whole numbers separated by "," ("3,7,12"). A list that is empty or holds anything
// but whole numbers is not sent to the database: the lookups that take one then give their "not found"
// value.

// The list written back in its plain form ("3, 7" gives "3,7"); false (and "") when it is empty or holds
// anything but whole numbers.
bool NormalizeIdList(const QString& ids, QString& normalized);

// LanguageID of the language of that name (a quote in the name is only a character); 0 when none.
int GetLanguageID(const QString& languageName);
// VenueText of the venues that hold the objects, each once, joined by separator; language text 2 when none.
QString GetVenueNames(const QString& ids, const QString& separator);
// True when the objects lie in two or more venues.
bool IsMultiVenueSelection(const QString& ids);
// StateText of the state; language text 26 when there is no such row.
QString GetStateText(int stateId);
// DurationID of the duration of that many minutes; 0 when none.
double GetDurationID(int minutes);
// Minutes of the duration; DefaultDurationHours x 60 when there is no such row.
double GetDurationMinutes(int durationId);
// Days of the auto-delete choice; 0 when there is no such row.
double GetAutoDeleteDays(int autoDeleteId);
// Minutes of the time grid; DefaultDurationHours x 60 when there is no such row.
double GetTimegridMinutes(int timegridId);
// The objects booked by the reservation as an ID list; "" when none.
QString GetReservationObjectIDs(int reservationId);
// The seats of the objects added up; 0 when none (or all empty).
int GetPersonsSum(const QString& ids);
// The customer's preference texts joined by ", "; "" when none.
QString GetClientPrefsText(int clientId);
// IntervalText of the interval; when repetitions is not 0 and the interval is not 1 (no repetition)
// followed by ", ", repetitions + 1 and " Reservationen". With 0 repetitions the text of interval 1 is
// given. The caller's interval is not changed. "" when there is no such row.
QString GetIntervalText(int intervalId, int repetitions);
// ObjectText of the objects joined by ", "; "" when none.
QString GetObjectTexts(const QString& ids);
// One line per group of objects, lines joined by CR LF, ordered by venue, object type and key: objects of
// types 1 and 3 of a venue as "Venue (A, B)", an object of type 2 alone on its line. "" when none.
QString GetVenueObjectSummary(const QString& ids);

} // namespace tbn
