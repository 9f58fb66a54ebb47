#pragma once

#include <QDockWidget>

#include "database/FileMonths.h"

class OpenLibrary;
class QTreeWidget;
class QTreeWidgetItem;
class frmFiles;

// The main window's side panel of years and months, each with the number of
// photos the active browser's album holds from it, read from the library.
// Choosing an entry (a click, Enter) scrolls the browser to its first photo;
// with Ctrl it filters the browser to that year or month. Escape gives the
// keyboard back to the browser's grid.
class TimelinePanel : public QDockWidget {
  Q_OBJECT

 public:
  // The counts are read from the library, which outlives the panel.
  explicit TimelinePanel(const OpenLibrary& library, QWidget* parent = nullptr);

  // Reads the counts of the browser's album again (empty without a browser).
  void Fill(const frmFiles* browser);
  QTreeWidget* Tree() const { return tree_; }
  // Acts on the entry as a click with these modifiers would.
  void Choose(const QTreeWidgetItem* entry, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const OpenLibrary& library_;
  QTreeWidget* tree_ = nullptr;
};

// The timeline panel of the main window, created on first use when asked, on
// the main window's library.
TimelinePanel* Timeline(bool create);
// Shows or hides it, filled for the active browser; shown, it takes the keyboard.
void ShowTimeline(bool shown);
bool TimelineShown();
// Fills a shown timeline again for the active browser.
void RefreshTimeline();

// The caption of a year's or a month's entry: "2019 (1,234)", "March (12)".
QString TimelineCaption(const MonthCount& month, bool yearEntry, int language);
