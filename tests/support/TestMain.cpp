#include <gtest/gtest.h>

#if defined(ZENFA_GUI_TESTS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(ZENFA_PAINT_TESTS)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>

int main(int argc, char** argv) {
    // ctest sets it too; a test binary run by hand or at discovery must not need a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
