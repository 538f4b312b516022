// Test main: headless platform, German locale, a fixed time zone, then the tests.
#include <QLocale>
#include <gtest/gtest.h>

#ifdef TBN_TEST_GUI
// The program's own application object, so every widget test runs with its guard around event handlers.
#include "dialogs/Application.h"
using TestApplication = tbn::Application;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>
#include <ctime>

#ifdef TBN_SANITIZE
// The sanitizer build's options, the same for the listing of the tests at build time, for CTest and for a run
// by hand (ASAN_OPTIONS and UBSAN_OPTIONS still add to them): a frame used after its function returned is
// caught too, and a report of undefined behaviour shows the calls that led to it.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
