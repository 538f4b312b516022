#pragma once

#include <QPoint>
#include <QString>

namespace tbn {

// The availability view's arithmetic without widgets: where tiles go, how high the grid is, how the
// grid scrolls, and the SQL conditions its queries are built from.
namespace availgrid {

constexpr int TileWidth = 177;  // one column of tiles
constexpr int TileHeight = 127; // one row of tiles
constexpr int TilesPerRow = 5;

// The top-left corner of tile k (1, 2, ...): 5 per row, left to right, then the next row.
QPoint TilePosition(int k);
// The height of a grid of that many tiles: the rows they fill, times the row height.
int GridHeight(int tiles);

// One run of the animated scroll of the grid's carrier to a target top: each step covers a part of the
// remaining way that shrinks by 0.82 per step (but is at least one pixel), and the last step lands
// exactly on the target.
class ScrollStepper
{
public:
    ScrollStepper(int current, int target);
    bool done() const { return m_current == m_target; }
    // The next top; the target once done.
    int next();
    int current() const { return m_current; }

private:
    int m_current;
    int m_target;
    double m_step;
};

// The reservations that count for the window from `from` to `to` (date and time each): active ones
// that begin inside [from, to), or begin at or after `from` and end before `to`, or span the whole
// window, or end inside (from, to). Reservations that only touch the window do not count. The one place
// the view's overlap test is written; SQLite finds the rows through the BeginDate index (OverlapCondition).
QString ReservationCondition(double from, double to);

// The query that reads, in one go, the objects that active reservations book under the per-object
// condition W (" WHERE " and a reservation condition, or ""): the VenueObjectFX of every row that
// IsObjectOK would find for some object. The reservations lead the search, so that the condition's range
// on BeginDate is used.
QString BookedObjectsQuery(const QString& W);

// The search condition of the main window's search on the objects: "" for a text that is empty after
// trimming; " AND Persons=n" for a text that reads as a number (German form, "4" or "4,5"); otherwise
// " AND ObjectText Like '%text%'" with every quote doubled, so the text never changes the statement.
QString SearchCondition(const QString& searchText);

} // namespace availgrid
} // namespace tbn
