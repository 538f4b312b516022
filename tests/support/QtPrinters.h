#pragma once
// Lets GoogleTest print Qt texts readably in failure messages (included into every test source).
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
