/*
 * Fills a two-column table with the labels and values of one file, and keeps that file in file_
 * for later clicks. Display changes the file and RefreshText the language; both lead to FillRows,
 * which rebuilds the table and forgets the cell last right-clicked. Right-clicks are caught in an
 * event filter on the table's viewport, which stores the cell for the copy command to read once
 * the menu item is chosen. The columns are fitted again after a filling and on a resize.
 */
#include "browse/frmProperties.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVariant>

#include "app/WindowHooks.h"
#include "browse/PropertyRows.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/Twips.h"
#include "platform/DesktopServices.h"

namespace {

// The sizes in twips go through TwipsToPixels before use; kRowPadding is added to a font height
// and is in pixels.
constexpr int kLabelColumnTwips = 1400;
constexpr int kMinimumWidthTwips = 3000;
constexpr int kMinimumHeightTwips = 1500;
constexpr int kStartWidthTwips = 4800;
constexpr int kStartHeightTwips = 4500;
constexpr int kMarginTwips = 20;
constexpr int kValueColumnSlackTwips = 90;
constexpr int kRowPadding = 6;

// Rows of the name and the folder: a click shows the file in the file manager.
constexpr int kNameRow = 0;
constexpr int kFolderRow = 1;

// The 0-based column whose right edge is the first at or beyond x, walking
// from the first column; 0 right of every column.
int ColumnAtX(const QTableWidget* list, int x) {
  // With columns 100 and 200 wide, right runs through 100 and 300: x = 100 gives column 0, x = 101
  // gives column 1, and x = 301 passes both and gives 0.
  int right = 0;
  for (int column = 0; column < list->columnCount(); ++column) {
    right += list->columnWidth(column);
    if (right >= x) return column;
  }
  return 0;
}

}  // namespace

frmProperties::frmProperties(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmProperties"));
  setWindowTitle(QStringLiteral("Properties"));
  // Closing also deletes the window, so a plain pointer to it must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(Windows().About.AppIcon());
  setMinimumSize(TwipsToPixels(kMinimumWidthTwips), TwipsToPixels(kMinimumHeightTwips));
  resize(TwipsToPixels(kStartWidthTwips), TwipsToPixels(kStartHeightTwips));

  lvwDetails_ = new QTableWidget(0, 2, this);
  lvwDetails_->setObjectName(QStringLiteral("lvwDetails"));
  lvwDetails_->verticalHeader()->hide();
  // Rows as close as a report list's, so that all eleven show at the start size.
  lvwDetails_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
  lvwDetails_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwDetails_->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwDetails_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwDetails_->setShowGrid(true);
  lvwDetails_->setWordWrap(false);
  lvwDetails_->horizontalHeader()->setHighlightSections(false);
  // Qt delivers mouse presses to the viewport, not to the table around it, so the filter has to
  // sit there.
  lvwDetails_->viewport()->installEventFilter(this);
  connect(lvwDetails_, &QTableWidget::cellClicked, this, [this](int row, int) { RowClicked(row); });

  mnuContext_ = new QMenu(this);
  mnuContext_->setObjectName(QStringLiteral("mnuContext"));
  mnuCopy_ = mnuContext_->addAction(QStringLiteral("Copy"));
  mnuCopy_->setObjectName(QStringLiteral("mnuCopy"));
  connect(mnuCopy_, &QAction::triggered, this, &frmProperties::CopyContext);

  // Comes last because it writes to the table and the menu action, which must exist by now. file_
  // is still empty, so the table starts without rows.
  RefreshText();
}

void frmProperties::Display(const QObject* sourceForm) {
  if (sourceForm == nullptr) {
    file_.reset();
    FillRows();
    return;
  }
  const FileSource* source = AsFileSource(sourceForm);
  if (source == nullptr) return;
  // May be none, which empties the table. The pointer is shared, so the row stays usable here
  // after the source window lets go of it.
  file_ = source->SelectedFile();
  FillRows();
}

void frmProperties::RefreshText() {
  setWindowTitle(GetText(TextId::PropertiesCaption));
  lvwDetails_->setHorizontalHeaderLabels({GetText(TextId::PropertyColumn), GetText(TextId::ValueColumn)});
  mnuCopy_->setText(GetText(TextId::CopyCommand));
  // The table's items hold copies of the label texts, so a change of language shows only once they
  // are built anew.
  FillRows();
}

void frmProperties::FillRows() {
  lvwDetails_->clearContents();
  lvwDetails_->setRowCount(0);
  // A menu still open from before refers to a row of the old contents; with -1 its copy command
  // does nothing.
  contextRow_ = -1;
  const std::vector<PropertyRow> rows = file_ ? PropertyRowsOf(*file_) : std::vector<PropertyRow>();
  lvwDetails_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    // The table owns the items it is given and deletes them when their rows go.
    lvwDetails_->setItem(row, 0, new QTableWidgetItem(rows[row].Label));
    // A long value (a deep folder) is cut at the column's edge; its tip shows it whole.
    auto* value = new QTableWidgetItem(rows[row].Value);
    value->setToolTip(rows[row].Value);
    lvwDetails_->setItem(row, 1, value);
  }
  FitColumns();
}

// The label column keeps its usual width unless a label (in the language in
// use) needs more; the value column takes what is left.
void frmProperties::FitColumns() {
  lvwDetails_->resizeColumnToContents(0);
  lvwDetails_->setColumnWidth(0, std::max(TwipsToPixels(kLabelColumnTwips), lvwDetails_->columnWidth(0)));
  // Uses the final width of the label column, so it has to follow the two steps above. In a table
  // 400 pixels wide, with 95 for the labels and a slack of 6, the values get 299.
  lvwDetails_->setColumnWidth(
      1, lvwDetails_->width() - lvwDetails_->columnWidth(0) - TwipsToPixels(kValueColumnSlackTwips));
}

// Qt holds back the resize event of a hidden widget until it is shown, so the resize() in the
// constructor does not bring control here before the table exists.
void frmProperties::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isMinimized()) return;
  const int margin = TwipsToPixels(kMarginTwips);
  lvwDetails_->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin);
  FitColumns();
}

void frmProperties::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape as a QDialog does.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmProperties::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvwDetails_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      // The position is in viewport coordinates, which rowAt and mapToGlobal expect. Returning
      // true keeps the press from the table, so ShowContextMenu selects the row itself.
      ShowContextMenu(press->position().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmProperties::ShowContextMenu(const QPoint& position) {
  contextRow_ = lvwDetails_->rowAt(position.y());
  contextColumn_ = 0;
  // rowAt gives -1 below the last row: no menu opens there, and the selection stays.
  if (contextRow_ < 0) return;
  contextColumn_ = ColumnAtX(lvwDetails_, position.x() + lvwDetails_->horizontalScrollBar()->value());
  lvwDetails_->selectRow(contextRow_);
  // popup() returns at once; the copy runs later from the action's signal, which is why the cell
  // is kept in members.
  mnuContext_->popup(lvwDetails_->viewport()->mapToGlobal(position));
}

void frmProperties::CopyContext() {
  // Checked again here because the table may have been refilled since the menu opened.
  if (contextRow_ < 0 || contextRow_ >= lvwDetails_->rowCount()) return;
  const QTableWidgetItem* item = lvwDetails_->item(contextRow_, contextColumn_);
  const QString text = item != nullptr ? item->text() : QString();
  // An empty value leaves the clipboard as it was.
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
}

void frmProperties::RowClicked(int row) {
  // Rows are told apart by number alone, so kNameRow and kFolderRow must match the order in which
  // PropertyRowsOf lists them.
  if (!file_ || (row != kNameRow && row != kFolderRow)) return;
  CurrentDesktop().ShowInFileManager(FullPathOf(file_));
}
