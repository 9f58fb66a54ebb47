/*
 * Builds a tree of year and month entries that each carry a half-open range of dates; that range,
 * not the caption, is what Choose hands to the active browser. Key presses on the tree and mouse
 * releases on its viewport reach Choose through eventFilter. The free functions find the panel by
 * its object name under the main window, and a change of the active child window refills it while
 * it is visible.
 */
#include "browse/TimelinePanel.h"

#include <cmath>
#include <limits>

#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTreeWidget>

#include "app/OpenLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/frmMainMDI.h"

namespace {

// The range of dates taken an entry stands for, [from, before).
constexpr int kFromRole = Qt::UserRole + 1;
constexpr int kBeforeRole = Qt::UserRole + 2;

void SetRange(QTreeWidgetItem* entry, double from, double before) {
  entry->setData(0, kFromRole, from);
  entry->setData(0, kBeforeRole, before);
}

// The files without a date are those of a date of 0 or less.
void SetUndatedRange(QTreeWidgetItem* entry) {
  // The upper bound is exclusive, so it is the smallest double above 0: a date of exactly 0 falls
  // inside the range, any positive date outside it.
  SetRange(entry, -std::numeric_limits<double>::max(), std::nextafter(0.0, 1.0));
}

QTreeWidgetItem* YearEntry(QTreeWidget* tree, int year, std::int32_t files, int language) {
  auto* entry = new QTreeWidgetItem(tree, {TimelineCaption({year, 0, files}, true, language)});
  SetRange(entry, MonthStartOleDate(year, 1), MonthStartOleDate(year + 1, 1));
  return entry;
}

}  // namespace

QString TimelineCaption(const MonthCount& month, bool yearEntry, int language) {
  const QLocale locale(LanguageCode(language));
  QString name;
  // Year 0 marks the count of files without a date, and is tested first so that neither a year nor
  // a month name is looked up for it.
  if (month.Year == 0) {
    name = GetText(TextId::TimelineNoDate);
  } else if (yearEntry) {
    name = QString::number(month.Year);
  } else {
    name = locale.standaloneMonthName(month.Month, QLocale::LongFormat);
    if (!name.isEmpty()) name[0] = name[0].toUpper();
  }
  return QStringLiteral("%1 (%2)").arg(name, locale.toString(month.Files));
}

TimelinePanel::TimelinePanel(const OpenLibrary& library, QWidget* parent) : QDockWidget(parent), library_(library) {
  setObjectName(QStringLiteral("dockTimeline"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tvwTimeline"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->installEventFilter(this);
  tree_->viewport()->installEventFilter(this);
  setWidget(tree_);
}

void TimelinePanel::Fill(const frmFiles* browser) {
  setWindowTitle(GetText(TextId::TimelineTitle));
  tree_->clear();
  // The tree is already cleared here, so without a browser or an open database the panel stays
  // empty rather than showing old counts.
  if (browser == nullptr || !library_.Database()) return;
  const int language = Settings.Language;
  QTreeWidgetItem* year = nullptr;
  std::int32_t yearFiles = 0;
  for (const MonthCount& month : CountFilesByMonth(*library_.Database(), browser->AlbumId())) {
    if (month.Year == 0) {
      auto* undated = new QTreeWidgetItem(tree_, {TimelineCaption(month, false, language)});
      SetUndatedRange(undated);
      continue;
    }
    // A new year entry starts when the month's year differs from the one last added, recognised by
    // its stored start date. This relies on the months of one year arriving together; split up,
    // they would give two entries for the same year.
    if (year == nullptr || year->data(0, kFromRole).toDouble() != MonthStartOleDate(month.Year, 1)) {
      yearFiles = 0;
      year = YearEntry(tree_, month.Year, 0, language);
    }
    yearFiles += month.Files;
    // The year's total is known only after its last month, so the caption is rewritten with the
    // running sum: months of 10 and 5 files show 10 first, then 15.
    year->setText(0, TimelineCaption({month.Year, 0, yearFiles}, true, language));
    auto* entry = new QTreeWidgetItem(year, {TimelineCaption(month, false, language)});
    // For December this asks for month 13, so the range relies on MonthStartOleDate carrying over
    // into January of the next year.
    SetRange(entry, MonthStartOleDate(month.Year, month.Month), MonthStartOleDate(month.Year, month.Month + 1));
  }
  if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
}

void TimelinePanel::Choose(const QTreeWidgetItem* entry, Qt::KeyboardModifiers modifiers) {
  frmFiles* browser = GetActiveBrowser();
  if (entry == nullptr || browser == nullptr) return;
  const double from = entry->data(0, kFromRole).toDouble();
  const double before = entry->data(0, kBeforeRole).toDouble();
  if (modifiers.testFlag(Qt::ControlModifier)) {
    // Works on a copy of the browser's filter in which only the two date bounds change, so its
    // other criteria stay in force.
    FileFilter filter = browser->Filter();
    filter.TakenFrom = from;
    filter.TakenBefore = before;
    browser->ShowFilterBar(false);
    browser->SetFilter(filter);
    return;
  }
  browser->GoToItem(browser->FirstItemTakenIn(from, before));
}

// Keys arrive at the tree itself but mouse events at its viewport, which is why both are watched.
// Handled keys are swallowed by returning true; the mouse release goes on to the tree, which still
// needs it.
bool TimelinePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Choose(tree_->currentItem(), key->modifiers());
      return true;
    }
    // Escape gives the keyboard back to the grid; the panel stays.
    if (key->key() == Qt::Key_Escape) {
      if (const frmFiles* browser = GetActiveBrowser()) browser->ListView()->setFocus();
      return true;
    }
  }
  if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A click below the last entry gives a null item, which Choose ignores.
    if (mouse->button() == Qt::LeftButton) Choose(tree_->itemAt(mouse->position().toPoint()), mouse->modifiers());
  }
  return QDockWidget::eventFilter(watched, event);
}

TimelinePanel* Timeline(bool create) {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return nullptr;
  // The name must match the one set in the constructor; otherwise each call with create set would
  // add another panel.
  if (auto* panel = main->findChild<TimelinePanel*>(QStringLiteral("dockTimeline"))) return panel;
  if (!create) return nullptr;
  auto* panel = new TimelinePanel(main->Library(), main);
  main->addDockWidget(Qt::LeftDockWidgetArea, panel);
  panel->hide();
  // The panel follows the active browser.
  QObject::connect(main->ClientArea(), &QMdiArea::subWindowActivated, panel, [] { RefreshTimeline(); });
  return panel;
}

void ShowTimeline(bool shown) {
  // Passing shown as the create flag means that hiding a timeline never used does not build one.
  TimelinePanel* panel = Timeline(shown);
  if (panel == nullptr) return;
  if (!shown) {
    panel->hide();
    return;
  }
  // A hidden panel is skipped by RefreshTimeline, so its counts may be out of date and are read
  // again before it shows.
  panel->Fill(GetActiveBrowser());
  panel->show();
  panel->Tree()->setFocus();
}

bool TimelineShown() {
  const TimelinePanel* panel = Timeline(false);
  return panel != nullptr && panel->isVisible();
}

void RefreshTimeline() {
  TimelinePanel* panel = Timeline(false);
  if (panel != nullptr && panel->isVisible()) panel->Fill(GetActiveBrowser());
}
