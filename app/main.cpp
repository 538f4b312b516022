#include "dialogs/Application.h"
#include "main/Startup.h"
#include "masterdata/ProgramForms.h"

int main(int argc, char** argv)
{
    tbn::Application app(argc, argv);
    tbn::RegisterProgramForms();
    return tbn::Main(app);
}
