#pragma once

#include "LibraryFixture.h"
#include "app/OpenLibrary.h"

// A library test in which the program opens libraries as it does after
// start-up: through the open-library object's engine.
class EngineLibraryTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    Library().OpenWorkspace();
  }
};
