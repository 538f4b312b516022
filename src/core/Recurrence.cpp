#include "Recurrence.h"

#include "platform/Errors.h"
#include "platform/OleDate.h"

namespace tbn {

void StepOccurrence(int recurrency, double& begin, double& end)
{
    switch (recurrency) {
    case recurrency::None:
        return;
    case recurrency::Daily:
        begin = oledate::addDays(begin, 1);
        end = oledate::addDays(end, 1);
        return;
    case recurrency::WorkingDays: {
        begin = oledate::addDays(begin, 1);
        end = oledate::addDays(end, 1);
        const int weekday = oledate::weekdayMondayFirst(begin);
        const int shift = weekday == 6 ? 2 : weekday == 7 ? 1 : 0;
        if (shift) {
            begin = oledate::addDays(begin, shift);
            end = oledate::addDays(end, shift);
        }
        return;
    }
    case recurrency::Weekly:
        begin = oledate::addDays(begin, 7);
        end = oledate::addDays(end, 7);
        return;
    case recurrency::Monthly:
        begin = oledate::addMonths(begin, 1);
        end = oledate::addMonths(end, 1);
        return;
    case recurrency::Yearly:
        begin = oledate::addMonths(begin, 12);
        end = oledate::addMonths(end, 12);
        return;
    default:
        raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    }
}

} // namespace tbn
