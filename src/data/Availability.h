#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tbn {

// Whether a reservation, with every occurrence of its series, can take the objects: each occurrence
// (0 = beginDate to endDate, then one step of the recurrency after the other, see StepOccurrence) is
// compared with the active reservations of the objects; two spans clash when they share time, so spans
// that only touch do not. With a reservationId other than 0 the reservation itself and its own repeats
// are left out. An empty object list clashes with nothing.
// True when every occurrence is free; false at the first clash, with conflictDate = the BeginDate of the
// clashing reservation. The clashes are found through the BeginDate index (OverlapRange, read once per check).
// Raises tbn::Error when the check cannot be made (an object list that holds anything but whole numbers, a
// recurrency outside 1 to 6, a failing query): a failed check never counts as free.
bool AreObjectsAvailable(int reservationId, const QString& objectIds, double beginDate, double endDate, int recurrency,
                         int repetitions, double& conflictDate);
// The same check for the occurrences given, each as its begin and end: for a save that books some dates of a
// series and leaves others as they are (a cancelled date, a date edited on its own). Without occurrences it is
// true.
bool AreObjectsAvailable(int reservationId, const QString& objectIds,
                         const std::vector<std::pair<double, double>>& occurrences, double& conflictDate);

// True when the reservation belongs to a series: a repeat (parentId = its parent) or a parent (parentId = 0).
// False with parentId = 0 for a single reservation or a missing row; false with parentId unchanged when
// the row cannot be read.
bool GetSeriesInfo(int reservationId, int& parentId);
// True when the series has a repeat that was changed on its own; false also when it cannot be read.
bool SeriesHasModifiedElements(int parentId);

// True when the day is closed: its weekday is marked closed in the opening hours (reason language text 27),
// or it is a one-off closed day, or a yearly one (reason the closed day's name). reason is "" for an open
// day. Answers are kept per date in globals().ClosedDayCache and ClosedReasonCache; an answer reached
// while a query failed is not kept, so the day is read again next time.
bool IsClosedDay(double day, QString& reason);
// Empties both closed-day caches, so that changed opening hours and closed days are read again.
void ClearClosedDayCaches();

} // namespace tbn
