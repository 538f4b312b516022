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
// step from the previous occurrence: None leaves it as it is, Daily adds a day, WorkingDays a day and then
// moves a Saturday or Sunday begin on to Monday (the end by the same number of days), Weekly adds seven
// days, Monthly a calendar month and Yearly a calendar year, each to begin and end alike; a day of month
// the target month lacks becomes its last day, so a series that once fell back to the 28th stays there.
// The availability check and the reservation editor step series with this one function.
// Raises tbn::Error (5, invalid argument) for a recurrency outside 1 to 6.
void StepOccurrence(int recurrency, double& begin, double& end);

} // namespace tbn
