/*
 * Pure helpers for the availability grid: a tile number to its pixel corner, a tile count to the
 * grid height, a scroll animation that eases toward a target, and SQL text for the view's queries.
 * Only ScrollStepper keeps state, its position and step between next() calls.
 */
#include "AvailabilityViewGrid.h"

#include "data/Overlap.h"
#include "platform/Formats.h"
#include "platform/Variant.h"

#include <algorithm>
#include <cmath>

namespace tbn::availgrid {

QPoint TilePosition(int k)
{
    // Any k below 1 counts as tile 1; k=7 gives n=6, so column 1, row 1, corner (177, 127).
    const int n = std::max(k, 1) - 1;
    return {TileWidth * (n % TilesPerRow), TileHeight * (n / TilesPerRow)};
}

int GridHeight(int tiles)
{
    // Rows round up: 6 tiles make 2 rows, 254 pixels.
    return tiles <= 0 ? 0 : ((tiles + TilesPerRow - 1) / TilesPerRow) * TileHeight;
}

ScrollStepper::ScrollStepper(int current, int target)
    : m_current(current), m_target(target), m_step(std::abs(target - current) / 5.5)
{
}

int ScrollStepper::next()
{
    if (done()) return m_current;
    if (m_target > m_current)
        m_current = std::min(m_target, static_cast<int>(roundHalfEven(m_current + m_step)));
    else
        m_current = std::max(m_target, static_cast<int>(roundHalfEven(m_current - m_step)));
    m_step = std::max(1.0, m_step * 0.82);
    return m_current;
}

QString ReservationCondition(double from, double to)
{
    return QStringLiteral(" Active<>0 AND ") + OverlapCondition(from, to);
}

QString BookedObjectsQuery(const QString& W)
{
    // The rows of qry_Availability, with tbl_Reservations first.
    return QStringLiteral("SELECT tbl_ResvObjects.VenueObjectFX FROM tbl_Reservations CROSS JOIN tbl_ResvObjects ON "
                          "tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX") +
           W + (W.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
           QStringLiteral("Active<>0");
}

QString SearchCondition(const QString& searchText)
{
    const QString trimmed = searchText.trimmed();
    if (trimmed.isEmpty()) return QString();
    double number = 0;
    if (fmt::parseNumber(trimmed, number) && std::isfinite(number))
        return QStringLiteral(" AND Persons=") + QString::number(number, 'g', 17);
    QString text = searchText;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral(" AND ObjectText Like '%") + text + QStringLiteral("%'");
}

} // namespace tbn::availgrid
