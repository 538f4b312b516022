#include "QueryRows.h"

#include "core/Globals.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "platform/SqlDialect.h"

#include <sqlite3.h>

namespace tbn::test {

QStringList queryRows(const QString& query)
{
    Recordset rs;
    rs.Open(query, globals().DBConnection);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << rs.Fields(i).Value().text();
        out << values.join('|');
    }
    return out;
}

QString queryPlan(const QString& query)
{
    Statement st = globals().DBConnection.prepare("EXPLAIN QUERY PLAN " + sql::translate(query), query);
    QStringList lines;
    while (st.step())
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 3)));
    return lines.join('\n');
}

} // namespace tbn::test
