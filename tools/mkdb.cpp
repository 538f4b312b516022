// Build tool: creates the delivered database of the program folder from the schema when it does not
// exist yet. An existing database is never touched.
#include "data/Schema.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tablinor-mkdb <database file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path)) return 0;
    try {
        tbn::CreateDatabase(path);
    } catch (const tbn::Error& e) {
        std::fprintf(stderr, "tablinor-mkdb: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
