/*
 * Runs the registered Google Tests between testenv::Setup and testenv::Teardown, with one Qt
 * application object alive for the whole run.
 */
#include <gtest/gtest.h>

#ifdef LUMENSTACK_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include "TestEnvironment.h"

int main(int argc, char** argv) {
  testenv::Setup();
  ::testing::InitGoogleTest(&argc, argv);
#ifdef LUMENSTACK_TEST_GUI
  QApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  const int result = RUN_ALL_TESTS();
  testenv::Teardown();
  return result;
}
