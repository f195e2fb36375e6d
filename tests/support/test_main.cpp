// Every test program runs inside a Qt application (fonts and images need one),
// offscreen, under a UTF-8 locale.
#include "base/startup.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    mtv::prepareProcess();
    QGuiApplication app(argc, argv);
    mtv::prepareFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
