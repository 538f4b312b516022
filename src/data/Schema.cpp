#include "Schema.h"

#include "Overlap.h"
#include "platform/Connection.h"

#include "SchemaScript.inc"

namespace tbn {

QString SchemaScript()
{
    return QString::fromUtf8(kSchemaScript);
}

void CreateDatabase(const QString& path)
{
    CreateDatabaseFile(path, SchemaScript());
}

QStringList SchemaUpdates()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS idx_Reservations_Span ON tbl_Reservations ((") +
            SpanIndexExpression() + QStringLiteral("))")};
}

} // namespace tbn
