// GoogleTest main for tests that need a QApplication (widgets, fonts,
// clipboard). The platform comes from QT_QPA_PLATFORM; without it, offscreen,
// so listing the tests needs no display.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
