#include "QueryRows.h"

#include "core/Globals.h"
#include "platform/Recordset.h"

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

} // namespace tbn::test
