#pragma once

#include <QString>

namespace tbn::sql {

// The program writes its SQL in the dialect of the original database engine. translate() makes it SQLite:
// "TOP n" after SELECT becomes "LIMIT n" at the end and the words True and False become -1 and 0. CDate,
// Month, Day and Year are functions the connection registers; LIKE and text comparison ignore letter case
// through the connection's own LIKE and its collation of the text columns. Texts inside quotes are never touched.
QString translate(const QString& sql);

// What a SELECT reads: the one table it reads (empty when it reads a view, a join, several tables or
// groups rows) and where a column can be added in front of its select list.
struct SelectShape
{
    bool isSelect = false;
    QString singleTable;
    int selectListStart = -1;
};
SelectShape analyse(const QString& sqliteSql);

// True when the text holds nothing after the first statement but blanks, a ";" or comments.
bool isBlankTail(const char* tail);

} // namespace tbn::sql
