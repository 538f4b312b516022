#include "main/Startup.h"
#include "masterdata/ProgramForms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tbn::RegisterProgramForms();
    return tbn::Main(app);
}
