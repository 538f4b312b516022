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
