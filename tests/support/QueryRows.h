#pragma once

#include <QString>
#include <QStringList>

namespace tbn::test {

// Every row the query gives on the program's connection, a row a line, its values as text joined by "|".
QStringList queryRows(const QString& query);

} // namespace tbn::test
