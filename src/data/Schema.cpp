#include "Schema.h"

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

} // namespace tbn
