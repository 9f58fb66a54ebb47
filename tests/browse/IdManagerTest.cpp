/*
 * Checks how keys are given numbered slots and how slots are reused. A manager of size n hands out
 * slots 1 to n - 1, and -1 means no slot. Once they are all taken, a new key takes over the slot
 * used least recently, where adding and looking up both count as use.
 */
#include <functional>

#include <gtest/gtest.h>

#include "browse/clsIdManager.h"
#include "shared/Exceptions.h"

namespace {

// Returns an empty record when nothing is thrown. CurrentError is called inside the handler, while
// the exception is still the current one.
ErrorRecord ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    return CurrentError();
  }
  return {};
}

TEST(IdManagerTest, SizeTwoHasOneSlotThatTheNextKeyTakesOver) {
  clsIdManager ids;
  ids.Initialize(2);
  EXPECT_EQ(ids.AddValue("a"), 1);
  EXPECT_EQ(ids.AddValue("b"), 1);
  EXPECT_EQ(ids.GetIdByKey("a"), -1);
  EXPECT_EQ(ids.KeyValue(1), "b");
}

TEST(IdManagerTest, WhenFullTheLeastRecentlyUsedSlotIsTakenOver) {
  clsIdManager ids;
  ids.Initialize(4);
  EXPECT_EQ(ids.AddValue("a"), 1);
  EXPECT_EQ(ids.AddValue("b"), 2);
  EXPECT_EQ(ids.AddValue("c"), 3);
  // This lookup counts as use, so "b" is now the oldest key and loses slot 2 to "d".
  EXPECT_EQ(ids.GetIdByKey("a"), 1);
  EXPECT_EQ(ids.AddValue("d"), 2);
  EXPECT_EQ(ids.GetIdByKey("b"), -1);
  // A held key gets its own slot back and becomes the most recent. That leaves "c" as the oldest,
  // so "e" takes slot 3.
  EXPECT_EQ(ids.AddValue("a"), 1);
  EXPECT_EQ(ids.AddValue("e"), 3);
}

TEST(IdManagerTest, ADeletedSlotIsTheNextHandedOut) {
  clsIdManager ids;
  ids.Initialize(5);
  for (const char* key : {"a", "b", "c"}) ids.AddValue(key);
  ids.DeleteKey(2);
  EXPECT_EQ(ids.KeyValue(2), "");
  EXPECT_EQ(ids.GetIdByKey("b"), -1);
  // The freed slot 2 comes before slot 4, which was never used.
  EXPECT_EQ(ids.AddValue("x"), 2);
  EXPECT_EQ(ids.AddValue("y"), 4);
}

TEST(IdManagerTest, DeletingAFreeSlotChangesNothing) {
  clsIdManager ids;
  ids.Initialize(4);
  ids.AddValue("a");
  // Slot 3 is still free. Deleting it must not move it ahead of slot 2 in the order of handing
  // out.
  ids.DeleteKey(3);
  EXPECT_EQ(ids.AddValue("b"), 2);
  EXPECT_EQ(ids.AddValue("c"), 3);
  EXPECT_EQ(ids.GetIdByKey("a"), 1);
}

TEST(IdManagerTest, KeyValueOfSlotZeroAndBeyondIsEmpty) {
  clsIdManager ids;
  ids.Initialize(3);
  ids.AddValue("a");
  ids.AddValue("b");
  // With size 3 the last usable slot is 2, so 3 is already out of range. Reading out of range
  // gives an empty key, whereas DeleteKey raises an error.
  for (const std::int32_t slot : {0, 3, 99, -1}) EXPECT_EQ(ids.KeyValue(slot), "") << slot;
}

TEST(IdManagerTest, ResetFreesEverySlotAndKeepsTheSize) {
  clsIdManager ids;
  ids.Initialize(3);
  ids.AddValue("a");
  ids.AddValue("b");
  ids.Reset();
  EXPECT_EQ(ids.Size(), 3);
  EXPECT_EQ(ids.GetIdByKey("a"), -1);
  EXPECT_EQ(ids.AddValue("c"), 1);
}

TEST(IdManagerTest, UninitialisedClearedOrTooSmallManagersAnswerMinusOne) {
  clsIdManager fresh;
  EXPECT_EQ(fresh.AddValue("a"), -1);
  EXPECT_EQ(fresh.GetIdByKey("a"), -1);

  clsIdManager cleared;
  cleared.Initialize(3);
  cleared.AddValue("a");
  cleared.Clear();
  EXPECT_EQ(cleared.GetIdByKey("a"), -1);
  EXPECT_EQ(cleared.AddValue("a"), -1);
  EXPECT_EQ(cleared.KeyValue(1), "");
  // Clear also drops the size, so Reset has no slots to free and the manager stays unusable until
  // it is initialised again.
  cleared.Reset();
  EXPECT_EQ(cleared.AddValue("a"), -1);

  for (const std::int32_t size : {0, 1}) {
    clsIdManager small;
    small.Initialize(size);
    EXPECT_EQ(small.AddValue("a"), -1) << size;
  }
}

TEST(IdManagerTest, ErrorsThatReachTheCaller) {
  clsIdManager ids;
  ErrorRecord error = ErrorOf([&] { ids.Initialize(-1); });
  EXPECT_EQ(error.Number, 9);
  EXPECT_EQ(error.Source, "IdManager");
  EXPECT_EQ(error.Description, "Size cannot be negative");

  ids.Initialize(4);
  // For size 4 the valid slots are 1 to 3, so these values lie on and beyond both ends.
  for (const std::int32_t slot : {0, -1, 4, 50}) {
    error = ErrorOf([&] { ids.DeleteKey(slot); });
    EXPECT_EQ(error.Number, 9) << slot;
    EXPECT_EQ(error.Description, "Subscript out of range") << slot;
  }
}

}  // namespace
