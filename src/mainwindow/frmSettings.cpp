/*
 * Shows the program settings and applies each change as it is made, with no step that saves them
 * all together. Choices and boxes act at once through their signals, while the library path and
 * the cache size are taken when the focus leaves their boxes. Closing the dialog takes both once
 * more in done(), and a refused cache size keeps it open. Message boxes let events run in the
 * middle of this, so the flags committing_ and validating_ stop a check from starting inside
 * itself.
 */
#include "mainwindow/frmSettings.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/Questions.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/AutoFocus.h"
#include "mainwindow/WindowBroadcast.h"
#include "mainwindow/frmLibraryPassword.h"
#include "platform/Dialogs.h"

namespace {

// Focus leaving a box for another control of the window, as opposed to the
// whole window losing the focus (another window, a message box, a menu).
bool LeavesForAnotherControl(const QEvent* event) {
  // The cast holds only for focus events, so the caller must test the type first. Moving on with
  // Tab counts as leaving; switching to another program does not.
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// Takes the first item whose data matches. Without a match the selection stays as it was.
void SelectComboItemByData(QComboBox* combo, int value) {
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemData(i).toInt() == value) {
      combo->setCurrentIndex(i);
      return;
    }
  }
}

int SuggestedMaxThreads() {
  const SettingRange threads = SettingLimits(SettingId::MaxThreads);
  // The processor's thread count, held within the setting's limits: with limits of 1 to 8, a
  // machine with 12 threads gives 8.
  return std::clamp(QThread::idealThreadCount(), threads.Lowest, threads.Highest);
}

std::optional<int> ImageCacheSizeFromText(const QString& text) {
  bool numeric = false;
  const int value = text.trimmed().toInt(&numeric);
  const SettingRange sizes = SettingLimits(SettingId::ImageCacheSize);
  // Both limits are allowed values. Spaces around the number are trimmed, but "50 MB" or a number
  // too large for an int fails the conversion and gives none.
  if (!numeric || value < sizes.Lowest || value > sizes.Highest) return std::nullopt;
  return value;
}

bool IsLibraryFileName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A path without a slash gives an empty name and is refused: "photos.mdb" fails,
  // "/data/Photos.MDB" passes. Whether the file exists is not looked at.
  const QString name = slash < 0 ? QString() : path.mid(slash + 1);
  return name.right(4).toLower() == QLatin1String(".mdb");
}

void frmSettings::LoadValues() {
  cboLanguage_->addItem(QStringLiteral("English"), 1);
  cboLanguage_->addItem(QStringLiteral("Français"), 2);
  const SettingRange threads = SettingLimits(SettingId::MaxThreads);
  // The items start without text and carry the count as data, from which RefreshText writes their
  // captions.
  for (int count = threads.Lowest; count <= threads.Highest; ++count) cboThreads_->addItem(QString(), count);
  // Adding the first item to a combo box selects it. Clearing the selection makes a stored value
  // that is not in the list show as blank instead of as the first entry.
  cboLanguage_->setCurrentIndex(-1);
  cboThreads_->setCurrentIndex(-1);
  SelectComboItemByData(cboLanguage_, Settings.Language);
  SelectComboItemByData(cboThreads_, Settings.MaxThreads);

  for (std::size_t i = 0; i < formatBoxes_.size(); ++i) formatBoxes_[i]->setChecked(Settings.ImportFormats[i]);
  txtImageCache_->setText(QString::number(Settings.ImageCacheSize));
  txtDatabaseFile_->setText(Settings.DatabaseFile);
  UpdateThreadControls();
}

void frmSettings::ConnectControls() {
  connect(tsMenu_, &QTabWidget::currentChanged, this, &frmSettings::OnTabChanged);
  // The filter sees a press before the tab bar does, so a changed library path is dealt with
  // before the tab switches.
  tsMenu_->tabBar()->installEventFilter(this);
  txtDatabaseFile_->installEventFilter(this);
  txtImageCache_->installEventFilter(this);

  connect(cboLanguage_, &QComboBox::currentIndexChanged, this, &frmSettings::OnLanguageChosen);
  connect(cboThreads_, &QComboBox::currentIndexChanged, this, &frmSettings::OnThreadsChosen);
  // Unlike toggled, clicked is sent only for the user's own clicks, so setting a box from code
  // does not start these handlers.
  connect(findChild<QCheckBox*>(QStringLiteral("chkMemUsage")), &QCheckBox::clicked, this,
          [] { RefreshAllInterfaces(); });
  connect(findChild<QCheckBox*>(QStringLiteral("chkAutoFocus")), &QCheckBox::clicked, this,
          [] { UpdateAutoFocusTimer(); });
  connect(chkProcessEnabled_, &QCheckBox::clicked, this, &frmSettings::UpdateThreadControls);
  for (std::size_t i = 0; i < formatBoxes_.size(); ++i) {
    QCheckBox* box = formatBoxes_[i];
    // Formats are numbered from 1 and the boxes from 0, so the box at index 2 stands for format 3.
    const int format = static_cast<int>(i) + 1;
    connect(box, &QCheckBox::clicked, this, [this, box, format] { OnFormatClicked(box, format); });
  }
  connect(cmdCreateDB_, &QPushButton::clicked, this, &frmSettings::OnCreateDatabase);
  connect(cmdCompressDb_, &QPushButton::clicked, this, &frmSettings::OnCompressDatabase);
  connect(cmdPassword_, &QPushButton::clicked, this, &frmSettings::OnLibraryPassword);
  connect(cmdClearImageCache_, &QPushButton::clicked, this, [] { Windows().ImageCache.Clear(); });
  // Accepting leads to done(), which still checks the two text boxes.
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSettings::RefreshText() {
  setWindowTitle(GetText(TextId::SettingsCaption));
  // Must keep the order of the tabs, and needs an entry for each of them.
  const int tabTexts[] = {TextId::General, TextId::Library, TextId::Import, TextId::Advanced};
  for (int i = 0; i < tsMenu_->count(); ++i) tsMenu_->setTabText(i, GetText(tabTexts[i]));
  lblLanguage_->setText(GetText(TextId::LanguageLabel));
  for (const SettingBox& setting : settingBoxes_) setting.box->setText(GetText(setting.textId));
  lblDatabaseFile_->setText(GetText(TextId::LibraryFileLabel));
  cmdCreateDB_->setText(GetText(TextId::CreateLibrary));
  cmdCompressDb_->setText(GetText(TextId::CompactLibrary));
  cmdPassword_->setText(GetText(TextId::LibraryPasswordButton));
  lblThreads_->setText(GetText(TextId::ImagesAtSameTimeLabel));
  for (int i = 0; i < cboThreads_->count(); ++i) {
    const int threads = cboThreads_->itemData(i).toInt();
    // Compares the stored count, not the position in the list. If 8 is suggested, its item reads
    // "8" followed by the suggestion text, and the others show the bare number.
    cboThreads_->setItemText(i, threads == SuggestedMaxThreads()
                                    ? QString::number(threads) + QLatin1Char(' ') + GetText(TextId::SuggestedThreads)
                                    : QString::number(threads));
  }
  fraImageCache_->setTitle(GetText(TextId::ImageCache));
  lblImageCache_->setText(GetText(TextId::ImagesKeptInMemory));
  cmdClearImageCache_->setText(GetText(TextId::ClearImageCache));
  cmdClose_->setText(GetText(TextId::Close));
}

void frmSettings::RefreshInterface() {
  const bool fileExists = DatabaseFileExists();
  // A library can be created only where no file exists and nothing is connected; compacting needs
  // the file, and changing the password needs an open library that is not about to close.
  cmdCreateDB_->setEnabled(!fileExists && !library_.IsConnected());
  cmdCompressDb_->setEnabled(fileExists);
  cmdPassword_->setEnabled(library_.IsConnected() && !library_.IsClosePending());
}

void frmSettings::UpdateThreadControls() {
  const bool enabled = chkProcessEnabled_->isChecked();
  cboThreads_->setEnabled(enabled);
  lblThreads_->setEnabled(enabled);
  chkFastSchedule_->setEnabled(enabled);
}

void frmSettings::OnTabChanged() {
  // The tab is recognised by the name in its data, so this does not depend on its position.
  if (tsMenu_->tabBar()->tabData(tsMenu_->currentIndex()).toString() == QLatin1String("tabAdvanced")) {
    UpdateThreadControls();
  }
}

void frmSettings::OnLanguageChosen() {
  const int language = cboLanguage_->currentData().toInt();
  // No selection gives 0, since missing data converts to 0. Choosing the language already in use
  // does nothing.
  if (language == 0 || language == Settings.Language) return;
  SaveSetting(SettingId::Language, language);
  // The new table must be loaded before the broadcast, because the windows read their captions
  // from it.
  LoadTextTable(language);
  BroadcastToWindows(WindowRefresh::Text);
  RefreshAllInterfaces();
}

void frmSettings::OnThreadsChosen() {
  const int threads = cboThreads_->currentData().toInt();
  // Skips the state without a selection, which gives 0.
  if (threads > 0) SaveSetting(SettingId::MaxThreads, threads);
}

void frmSettings::OnFormatClicked(QCheckBox* clicked, int format) {
  const bool anyOn =
      std::any_of(formatBoxes_.begin(), formatBoxes_.end(), [](const QCheckBox* box) { return box->isChecked(); });
  // Keeps at least one format on. The click has already changed the box: if only format 2 was
  // ticked and is clicked, none is left, so it is ticked again and saved as on.
  if (!anyOn) clicked->setChecked(true);
  SetImportFormat(format, clicked->isChecked());
}

// False means the text was refused and the user told; the text stays for correcting. An unchanged
// size returns true and leaves the cache alone, while a new one empties the cache, is saved and
// becomes its limit.
bool frmSettings::ValidateImageCache() {
  const std::optional<int> size = ImageCacheSizeFromText(txtImageCache_->text());
  if (!size) {
    const SettingRange sizes = SettingLimits(SettingId::ImageCacheSize);
    CurrentDialogs().ShowMessage(MessageIcon::Warning, GetText(TextId::ProgramTitle),
                                 ExpandText(GetText(TextId::EnterNumberInRange),
                                            {QString::number(sizes.Lowest), QString::number(sizes.Highest)}),
                                 MessageButtons::Ok);
    return false;
  }
  if (*size == Settings.ImageCacheSize) return true;
  txtImageCache_->setText(QString::number(*size));
  Windows().ImageCache.Clear();
  SaveSetting(SettingId::ImageCacheSize, *size);
  Windows().ImageCache.SetMaxSize(*size);
  return true;
}

void frmSettings::CommitDatabaseFile() {
  const QString path = txtDatabaseFile_->text();
  // The question below lets events run, and a focus change or a press on a tab could come back
  // here; the flag keeps it from being asked twice.
  if (committing_ || path == Settings.DatabaseFile) return;
  committing_ = true;
  if (AskYesNo(ExpandText(GetText(TextId::UseLibraryFileQuestion)) + QStringLiteral("\n\n") + path)) {
    if (IsLibraryFileName(path)) {
      // The open library is disconnected before the setting names another file.
      DisconnectDatabase();
      SaveSetting(SettingId::DatabaseFile, path);
      RefreshAllInterfaces();
      committing_ = false;
      return;
    }
    ShowErrorMessage(TextId::LibraryFileNameNotMdb);
  }
  // Reached when the user says no or the name is refused: the box shows the path in use again.
  txtDatabaseFile_->setText(Settings.DatabaseFile);
  committing_ = false;
}

void frmSettings::OnCreateDatabase() {
  CreateDatabaseAt(txtDatabaseFile_->text());
  // Creating the file changes which buttons apply.
  RefreshInterface();
}

void frmSettings::OnCompressDatabase() {
  if (!AskYesNo(TextId::CompactLibraryQuestion, TextId::ProgramTitle)) return;
  // Off while the work runs, so that it cannot be started a second time.
  cmdCompressDb_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (CompressDatabase()) ShowInfoMessage(TextId::LibraryCompacted);
  QApplication::restoreOverrideCursor();
  cmdCompressDb_->setEnabled(true);
}

void frmSettings::OnLibraryPassword() {
  const QPointer<frmSettings> alive(this);
  QPointer<frmLibraryPassword> dialog = new frmLibraryPassword(this);
  dialog->exec();
  // If this window went during the modal loop, it took the dialog with it; the pointer is then
  // null and the delete does nothing.
  delete dialog;
  if (alive) RefreshInterface();
}

// Accepting and rejecting both end here, so Escape checks the boxes just as the Close button does.
// A refused library path is put back and does not keep the window open.
void frmSettings::done(int result) {
  // What is still in the boxes is taken as on leaving them; a refused cache
  // size keeps the window open with the focus in its box.
  const QPointer<frmSettings> alive(this);
  const bool cacheSizeTaken = ValidateImageCache();
  if (!alive) return;
  if (!cacheSizeTaken) {
    txtImageCache_->setFocus(Qt::OtherFocusReason);
    return;
  }
  CommitDatabaseFile();
  if (alive) QDialog::done(result);
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tsMenu_->tabBar() && event->type() == QEvent::MouseButtonPress) {
    CommitDatabaseFile();
  } else if (event->type() == QEvent::FocusOut && LeavesForAnotherControl(event)) {
    if (watched == txtDatabaseFile_) {
      CommitDatabaseFile();
    } else if (watched == txtImageCache_ && !validating_) {
      // The warning and the setFocus call move the focus themselves; the flag keeps those moves
      // from starting another check.
      validating_ = true;
      if (!ValidateImageCache()) txtImageCache_->setFocus(Qt::OtherFocusReason);
      validating_ = false;
    }
  }
  // The event is never swallowed, so boxes and tab bar still react to it as usual.
  return QDialog::eventFilter(watched, event);
}
