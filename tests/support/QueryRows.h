#pragma once

#include <QString>
#include <QStringList>

namespace tbn::test {

// Every row the query gives on the program's connection, a row a line, its values as text joined by "|".
QStringList queryRows(const QString& query);
// The plan SQLite makes for the query (written in the program's dialect) on the program's connection: the
// text of each step, a step a line, subqueries in their place.
QString queryPlan(const QString& query);

} // namespace tbn::test
