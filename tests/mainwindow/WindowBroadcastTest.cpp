/*
 * Checks that BroadcastToWindows reaches live widgets through Qt's meta-object system. Small
 * QWidget subclasses expose refresh methods as invokables, slots or plain functions, and count the
 * calls they get. One test compares those counts after each WindowRefresh value; the other has a
 * window destroy another one during the broadcast.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "mainwindow/WindowBroadcast.h"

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

class InterfaceWindow : public QWidget {
  Q_OBJECT
 public:
  int refreshes = 0;
  Q_INVOKABLE void RefreshInterface() { ++refreshes; }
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
    // Cleared so that a second call deletes null, which does nothing.
    victim = nullptr;
  }
};

class PlainWindow : public QWidget {
  Q_OBJECT
 public:
  int refreshes = 0;
  void RefreshText() { ++refreshes; }  // not invokable: skipped
  // Same name but another signature, so a call without arguments must not match it.
  Q_INVOKABLE void RefreshText(int) { ++refreshes; }
};

TEST(BroadcastToWindows, CallsTheMethodOnEveryWidgetThatHasIt) {
  RefreshingWindow first;
  auto* child = new RefreshingWindow;
  // The parent now owns the child and deletes it; the child also shows that nested widgets are
  // reached.
  child->setParent(&first);
  SlotWindow slotWindow;
  // Its exception must not leave the broadcast, or the test fails.
  ThrowingWindow throwing;
  PlainWindow plain;
  InterfaceWindow withInterface;

  BroadcastToWindows(WindowRefresh::Text);
  EXPECT_EQ(first.refreshes, 1);
  EXPECT_EQ(child->refreshes, 1);
  EXPECT_EQ(slotWindow.refreshes, 1);
  EXPECT_EQ(plain.refreshes, 0);
  EXPECT_EQ(withInterface.refreshes, 0);

  BroadcastToWindows(WindowRefresh::Interface);
  EXPECT_EQ(withInterface.refreshes, 1);
  // None of them is a browser or viewer.
  BroadcastToWindows(WindowRefresh::Data);
  BroadcastToWindows(WindowRefresh::BrowserData);
  EXPECT_EQ(first.refreshes, 1);
  EXPECT_EQ(slotWindow.refreshes, 1);
  EXPECT_EQ(withInterface.refreshes, 1);
}

TEST(BroadcastToWindows, SkipsWindowsClosedByAnEarlierCall) {
  for (int order = 0; order < 2; ++order) {
    auto closing = std::make_unique<ClosingWindow>();
    // QPointer turns null when the widget is destroyed, so the check below never touches freed
    // memory.
    QPointer<RefreshingWindow> victim = new RefreshingWindow;
    if (order == 1) {
      closing = std::make_unique<ClosingWindow>();  // created after the victim this time
    }
    closing->victim = victim.data();
    BroadcastToWindows(WindowRefresh::Text);
    EXPECT_TRUE(victim.isNull());
    // Frees the victim if the broadcast left it alive; otherwise this deletes null.
    delete victim.data();
  }
}

}  // namespace

#include "WindowBroadcastTest.moc"
