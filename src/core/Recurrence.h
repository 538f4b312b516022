#pragma once

namespace tbn {

// The recurrence intervals of a reservation series (tbl_Intervals keys, the Recurrency column).
namespace recurrency {
constexpr int None = 1;
constexpr int Daily = 2;
constexpr int WorkingDays = 3;
constexpr int Weekly = 4;
constexpr int Monthly = 5;
constexpr int Yearly = 6;
} // namespace recurrency

// Moves one occurrence of a series (begin and end, day numbers with time of day) on to the next one, each
// step from the previous occurrence. The begin is stepped: None leaves it as it is, Daily adds a day,
// WorkingDays a day and then moves a Saturday or Sunday on to Monday, Weekly adds seven days, Monthly a
// calendar month and Yearly a calendar year; a day of month the target month lacks becomes its last day,
// so a series that once fell back to the 28th stays there. The end follows the new begin at the
// occurrence's duration, so a span over midnight stays one span.
// The availability check and the reservation editor step series with this one function.
// Raises tbn::Error (5, invalid argument) for a recurrency outside 1 to 6.
void StepOccurrence(int recurrency, double& begin, double& end);

// True when every occurrence of the series, occurrence 0 from begin to end and the repetitions after it,
// begins and ends on or before 31.12.9999, the last day the stored dates can hold. A recurrency outside 2
// to 6 has no repeats.
bool SeriesFitsCalendar(int recurrency, int repetitions, double begin, double end);

} // namespace tbn
