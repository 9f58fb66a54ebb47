/*
 * Lists the albums of the open library with a name filter and buttons to view, add, rename, count
 * and delete them. RefreshData reads the albums into albums_ and total_, and FillList draws the
 * filtered, sorted list from that copy, so typing in the filter does not query the database. The
 * handlers act on the selected row, whose item carries the album id. Dialogs and questions opened
 * here let events run, so the library may change or close before they return.
 */
#include "albums/frmAlbums.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

#include <QCollator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "albums/AlbumMenus.h"
#include "albums/AlbumStatistics.h"
#include "albums/frmAlbum.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/Questions.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/SqlEngine.h"
#include "mainwindow/ShortCaption.h"
#include "platform/Dialogs.h"

namespace {

// Albums can be added through this window while the library holds fewer.
constexpr std::int32_t kMaxAlbums = 1000;

// Number of items of a list, as the 32-bit totals of the window hold it.
template <typename Item>
std::int32_t CountArrayItems(const std::vector<Item>& items) {
  // A size beyond 2147483647 is held at that value instead of turning negative in the conversion.
  constexpr std::size_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(items.size(), kLargest));
}

// Returns the pointer in its concrete type, so a widget can be created, named and assigned in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Alphabetical order as a reader expects it: letter case and accents sort
// with their letters.
void SortByName(std::vector<clsRowAlbum>& albums) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The sort is stable: names that compare equal, such as "Rome" and "rome", keep the order in
  // which GetAlbums returned them.
  std::stable_sort(albums.begin(), albums.end(),
                   [&collator](const clsRowAlbum& a, const clsRowAlbum& b) { return collator(a.Name, b.Name); });
}

}  // namespace

frmAlbums::frmAlbums(OpenLibrary& library, QWidget* owner) : QDialog(owner), library_(library) {
  setObjectName(QStringLiteral("frmAlbums"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(Windows().About.AppIcon());
  BuildControls();

  connect(txtSearch_, &QLineEdit::textChanged, this, &frmAlbums::FillList);
  connect(cmdClear_, &QPushButton::clicked, txtSearch_, &QLineEdit::clear);
  connect(lstAlbums_, &QListWidget::itemSelectionChanged, this, &frmAlbums::OnSelectionChanged);
  connect(lstAlbums_, &QListWidget::itemDoubleClicked, this, &frmAlbums::OnView);
  connect(cmdView_, &QPushButton::clicked, this, &frmAlbums::OnView);
  connect(cmdAdd_, &QPushButton::clicked, this, &frmAlbums::OnAdd);
  connect(cmdEdit_, &QPushButton::clicked, this, &frmAlbums::OnEdit);
  connect(cmdStats_, &QPushButton::clicked, this, &frmAlbums::OnStats);
  connect(cmdDelete_, &QPushButton::clicked, this, &frmAlbums::OnDelete);
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::close);

  // RefreshText fills the list while albums_ is still empty; RefreshData then reads the albums and
  // fills it again.
  RefreshText();
  RefreshData();
}

void frmAlbums::BuildControls() {
  fraFilter_ = Named(new QGroupBox(QStringLiteral("Filter"), this), "fraFilter");
  txtSearch_ = Named(new QLineEdit(fraFilter_), "txtSearch");
  cmdClear_ = Named(new QPushButton(QStringLiteral("Clear"), fraFilter_), "cmdClear");
  // Close is the default button of this window. The others give up auto-default so that they do
  // not take over that role when they get the focus.
  cmdClear_->setAutoDefault(false);
  auto* filter = new QHBoxLayout(fraFilter_);
  filter->addWidget(txtSearch_, 1);
  filter->addWidget(cmdClear_);

  fraAlbums_ = Named(new QGroupBox(QStringLiteral("Albums"), this), "fraAlbums");
  lstAlbums_ = Named(new QListWidget(fraAlbums_), "lstAlbums");
  lstAlbums_->setMinimumSize(220, 240);
  auto* buttons = new QVBoxLayout;
  // Each entry holds the address of a button member, which the loop fills in, so the order here is
  // the order on screen. The first entry spells out std::tuple to fix the element type, and the
  // rest can be plain braces.
  for (auto [button, name, caption] : {std::tuple{&cmdView_, "cmdView", "View"},
                                       {&cmdAdd_, "cmdAdd", "Add"},
                                       {&cmdEdit_, "cmdEdit", "Edit"},
                                       {&cmdStats_, "cmdStats", "Stats"},
                                       {&cmdDelete_, "cmdDelete", "Delete"}}) {
    *button = Named(new QPushButton(QLatin1String(caption), fraAlbums_), name);
    (*button)->setAutoDefault(false);
    buttons->addWidget(*button);
  }
  buttons->addStretch(1);
  auto* albums = new QHBoxLayout(fraAlbums_);
  albums->addWidget(lstAlbums_, 1);
  albums->addLayout(buttons);

  lblTotalAlbums_ = Named(new QLabel(QStringLiteral("Total:"), this), "lblTotalAlbums");
  cmdClose_ = Named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
  cmdClose_->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblTotalAlbums_, 1);
  bottom->addWidget(cmdClose_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraFilter_);
  layout->addWidget(fraAlbums_, 1);
  layout->addLayout(bottom);
  // The window follows the size its contents ask for and cannot be resized by the user, so longer
  // captions after RefreshText widen it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAlbums::RefreshText() {
  setWindowTitle(GetText(TextId::AlbumsCaption));
  fraFilter_->setTitle(GetText(TextId::FilterFrame));
  cmdClear_->setText(GetText(TextId::ClearButton));
  fraAlbums_->setTitle(GetText(TextId::AlbumsFrame));
  cmdView_->setText(GetText(TextId::ViewButton));
  cmdAdd_->setText(GetText(TextId::AddButton));
  cmdEdit_->setText(GetText(TextId::EditButton));
  cmdStats_->setText(GetText(TextId::StatsButton));
  cmdDelete_->setText(GetText(TextId::DeleteButton));
  cmdClose_->setText(GetText(TextId::Close));
  // The total label is put together from a translated text and numbers, so it is renewed by
  // filling the list again. The filter text stays, but the selection is lost.
  FillList();
}

void frmAlbums::RefreshData() {
  // A closed library gives an empty list and a total of 0, not an error.
  albums_ =
      library_.IsConnected() && library_.Database() ? GetAlbums(*library_.Database()) : std::vector<clsRowAlbum>{};
  total_ = CountArrayItems(albums_);
  FillList();
}

// Rebuilds the rows from albums_. The filter is trimmed and matches anywhere in the name whatever
// the letter case: "rom" finds both "Rome 2010" and "Chrome". An empty filter lists everything.
void frmAlbums::FillList() {
  const QString filter = txtSearch_->text().trimmed();
  std::vector<clsRowAlbum> listed;
  for (const clsRowAlbum& album : albums_) {
    if (filter.isEmpty() || album.Name.contains(filter, Qt::CaseInsensitive)) listed.push_back(album);
  }
  SortByName(listed);

  lstAlbums_->clear();
  for (const clsRowAlbum& album : listed) {
    auto* item = new QListWidgetItem(album.Name, lstAlbums_);
    // Rows are sorted and filtered, so a row number says nothing about the album; the id travels
    // with the item for SelectedAlbum to read.
    item->setData(Qt::UserRole, album.ID);
  }
  const QString shown = QString::number(CountArrayItems(listed));
  const QString total = QString::number(total_);
  // With 12 albums of which 3 match, the label gets 3 and 12; without a filter it gets just 12.
  lblTotalAlbums_->setText(filter.isEmpty() ? ExpandText(GetText(TextId::AlbumTotal), {total})
                                            : ExpandText(GetText(TextId::AlbumTotalFiltered), {shown, total}));
  // The new rows start unselected, so the buttons that need an album are switched off here.
  UpdateButtons();
}

void frmAlbums::UpdateButtons() {
  // The limit looks at total_, not at the rows shown: at 1000 albums Add is off even if the filter
  // leaves three.
  cmdAdd_->setEnabled(total_ < kMaxAlbums);
  const bool selected = SelectedAlbum().has_value();
  for (QPushButton* button : {cmdView_, cmdEdit_, cmdStats_, cmdDelete_}) button->setEnabled(selected);
}

// Rebuilds the record from the row itself. The item text is the full name, not a shortened
// caption, so the result can be passed on to the menu list.
std::optional<clsRowAlbum> frmAlbums::SelectedAlbum() const {
  const QList<QListWidgetItem*> selected = lstAlbums_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  clsRowAlbum album;
  album.ID = selected.first()->data(Qt::UserRole).toInt();
  album.Name = selected.first()->text();
  return album;
}

void frmAlbums::OnSelectionChanged() {
  // Losing the selection leaves currentAlbumId_ at its last value; only a new selection or OnAdd
  // changes it.
  if (const std::optional<clsRowAlbum> album = SelectedAlbum()) currentAlbumId_ = album->ID;
  UpdateButtons();
}

void frmAlbums::OnView() {
  const std::optional<clsRowAlbum> album = SelectedAlbum();
  if (!album) return;
  PromoteAlbumInMenu(*album);
  Windows().Browsers.ShowAlbumBrowser(album->ID);
}

void frmAlbums::OnAdd() {
  lstAlbums_->clearSelection();
  // Clearing the selection does not reset the id, so it is set to 0 explicitly.
  currentAlbumId_ = 0;
  RunAlbumDialog(0);
}

// The Edit button is enabled only with a row selected, and selecting that row has already stored
// its id.
void frmAlbums::OnEdit() { RunAlbumDialog(currentAlbumId_); }

void frmAlbums::RunAlbumDialog(std::int32_t albumId) {
  // On the heap and a child of this window: closing the window (when the
  // library closes while the dialog is open) deletes the dialog with it, and
  // this window too; nothing of it is used once the dialog has run.
  const QPointer<frmAlbum> dialog = new frmAlbum(library_, albumId, this);
  albumDialog_ = dialog;
  // The signal arrives while the dialog is still open, so the list behind it is reloaded before
  // the dialog closes.
  connect(dialog, &frmAlbum::Saved, this, &frmAlbums::RefreshData);
  // If the album has vanished in the meantime, the dialog is deleted without being shown.
  if (dialog->Loaded()) dialog->exec();
  // The pointer is null if the dialog was already deleted along with this window, and deleting
  // null does nothing.
  delete dialog.data();
}

// Rejecting ends the exec call in RunAlbumDialog, which then deletes the dialog.
void frmAlbums::CloseAlbumDialog() {
  if (albumDialog_) albumDialog_->reject();
}

void frmAlbums::OnStats() {
  const std::optional<clsRowAlbum> album = SelectedAlbum();
  if (!album || !library_.Database()) return;
  // Statistics that cannot be read show no message at all.
  if (const std::optional<AlbumStatistics> statistics = ReadAlbumStatistics(*library_.Database(), album->ID)) {
    CurrentDialogs().ShowMessage(MessageIcon::Information, GetText(TextId::InformationTitle),
                                 AlbumStatisticsText(ShortCaption(album->Name), *statistics), MessageButtons::Ok);
  }
}

void frmAlbums::OnDelete() {
  const std::optional<clsRowAlbum> album = SelectedAlbum();
  if (!album || !library_.Database()) return;
  const QPointer<frmAlbums> self(this);
  // A weak pointer does not keep the database alive while the question is open, so a library
  // closed meanwhile can really go away and lock then returns null.
  const std::weak_ptr<SqlDatabase> library = library_.Database();
  const bool yes = AskYesNo(ExpandText(GetText(TextId::DeleteAlbumQuestion), {ShortCaption(album->Name)}));
  // The question lets events run: the library may have closed (and this
  // window with it), or another library may be open now, whose album of the
  // same number is another album.
  const std::shared_ptr<SqlDatabase> open = library.lock();
  // Suppose album 7 was chosen and another library is opened during the question: the two pointers
  // differ, and album 7 of the new library is left alone.
  if (!yes || !open || open != library_.Database()) return;
  DeleteAlbum(*open, album->ID);
  // The menu list is separate from the table, so the deleted album has to be taken out of it as
  // well, or its entry would stay in the menu.
  ForgetAlbumInMenu(album->ID);
  library_.NotifyAlbumsChanged();
  if (self) RefreshData();
}

void frmAlbums::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends this event on losing activation too, hence the second test. Each time the window
  // becomes active, also after a dialog over it has closed, the cursor returns to the search box.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) txtSearch_->setFocus();
}
