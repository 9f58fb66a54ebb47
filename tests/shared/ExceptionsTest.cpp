/*
 * Checks how CurrentError turns the exception being handled into a number, source and description,
 * which is why it is called inside the catch blocks.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "shared/Exceptions.h"

TEST(Exceptions, RaisedErrorCarriesNumberSourceAndDescription) {
  try {
    RaiseException(QStringLiteral("Missing thumbnail"));
    FAIL() << "RaiseException returned";
  } catch (...) {
    const ErrorRecord error = CurrentError();
    EXPECT_EQ(error.Number, 513);
    EXPECT_EQ(error.Source, QStringLiteral("Exception"));
    EXPECT_EQ(error.Description, QStringLiteral("Missing thumbnail"));
  }
}

TEST(Exceptions, CurrentErrorClassifiesForeignExceptionsAndNoException) {
  try {
    // An exception of another type keeps its what() text but gets the internal error number.
    throw std::runtime_error("disk full");
  } catch (...) {
    const ErrorRecord error = CurrentError();
    EXPECT_EQ(error.Number, kInternalErrorNumber);
    EXPECT_EQ(error.Description, QStringLiteral("disk full"));
  }
  // Outside a handler there is no exception, which is reported as number 0.
  EXPECT_EQ(CurrentError().Number, 0);
}
