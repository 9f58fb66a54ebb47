/*
 * Checks that a broadcast by method name reaches the widgets that offer a matching method without
 * arguments, and gets past those that throw, lack it or are deleted during the round. Each window
 * class plays one of these parts, and counters show which calls arrived.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "app/WindowBroadcast.h"

namespace {

class RefreshingWindow : public QWidget {
  Q_OBJECT
 public:
  int refreshes = 0;
  Q_INVOKABLE void RefreshText() { ++refreshes; }
};

class SlotWindow : public QWidget {
  Q_OBJECT
 public:
  int refreshes = 0;
 public slots:
  void RefreshText() { ++refreshes; }
};

class ThrowingWindow : public QWidget {
  Q_OBJECT
 public:
  Q_INVOKABLE void RefreshText() { throw std::runtime_error("cannot refresh"); }
};

// Closes another window while refreshing, as a window may do.
class ClosingWindow : public QWidget {
  Q_OBJECT
 public:
  QWidget* victim = nullptr;
  Q_INVOKABLE void RefreshText() {
    delete victim;
    victim = nullptr;
  }
};

class PlainWindow : public QWidget {
  Q_OBJECT
 public:
  int refreshes = 0;
  void RefreshText() { ++refreshes; }  // not invokable: skipped
  // Qt can find this one, but it needs an argument, so a call without arguments must not match it.
  Q_INVOKABLE void RefreshText(int) { ++refreshes; }
};

TEST(CallOnAllWindows, CallsTheMethodOnEveryWidgetThatHasIt) {
  RefreshingWindow first;
  // Owned by first once parented; it shows that nested widgets are reached too.
  auto* child = new RefreshingWindow;
  child->setParent(&first);
  SlotWindow slotWindow;
  ThrowingWindow throwing;
  PlainWindow plain;

  CallOnAllWindows("RefreshText");
  EXPECT_EQ(first.refreshes, 1);
  EXPECT_EQ(child->refreshes, 1);
  EXPECT_EQ(slotWindow.refreshes, 1);
  EXPECT_EQ(plain.refreshes, 0);

  // An unknown, empty or null name must call nothing.
  CallOnAllWindows("RefreshInterface");
  CallOnAllWindows("");
  CallOnAllWindows(nullptr);
  EXPECT_EQ(first.refreshes, 1);
}

TEST(CallOnAllWindows, SkipsWindowsClosedByAnEarlierCall) {
  // Tries both creation orders, as the closing window may be visited before or after its victim.
  for (int order = 0; order < 2; ++order) {
    auto closing = std::make_unique<ClosingWindow>();
    QPointer<RefreshingWindow> victim = new RefreshingWindow;
    if (order == 1) {
      closing = std::make_unique<ClosingWindow>();  // created after the victim this time
    }
    closing->victim = victim.data();
    CallOnAllWindows("RefreshText");
    EXPECT_TRUE(victim.isNull());
    // Does nothing when the victim is gone; it frees it if the expectation failed.
    delete victim.data();
  }
}

}  // namespace

#include "WindowBroadcastTest.moc"
