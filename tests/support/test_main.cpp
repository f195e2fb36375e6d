// Every test program runs inside a Qt application (fonts and images need one),
// offscreen, under a UTF-8 locale; the window tests in a widgets application.
#include "base/startup.h"

#include <gtest/gtest.h>

#ifdef MTV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    mtv::prepareProcess();
    TestApplication app(argc, argv);
    mtv::prepareFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
