// Controls and layout of the settings window.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/WindowHooks.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "mainwindow/Twips.h"
#include "mainwindow/frmSettings.h"

namespace {

// 7455 by 4545 twips are 497 by 303 pixels at 96 dots per inch, where a pixel is 15 twips.
constexpr int kWidthTwips = 7455;
constexpr int kHeightTwips = 4545;

// Hands back the same pointer with its own type, so that a widget can be created, named and stored
// in a member in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The tab starts without a caption. The key kept as tab data identifies it whatever caption it
// shows or position it takes. The tab widget owns the frame.
QWidget* AddTab(QTabWidget* tabs, const char* frameName, const char* tabKey) {
  auto* frame = Named(new QWidget(tabs), frameName);
  const int index = tabs->addTab(frame, QString());
  tabs->tabBar()->setTabData(index, QLatin1String(tabKey));
  return frame;
}

}  // namespace

// All four Build functions must run before LoadValues, since the control pointers are null until
// then. LoadValues comes before ConnectControls so that nothing it sets reaches a handler attached
// there. The library is held by reference and must outlive the window.
frmSettings::frmSettings(const OpenLibrary& library, QWidget* owner) : QDialog(owner), library_(library) {
  setObjectName(QStringLiteral("frmSettings"));
  // These flags replace the defaults of a dialog: a title and a close button, but no minimize or
  // maximize button.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  setWindowIcon(Windows().About.AppIcon());

  tsMenu_ = Named(new QTabWidget(this), "tsMenu");
  BuildGeneralTab(AddTab(tsMenu_, "fraGeneral", "tabGeneral"));
  BuildDatabaseTab(AddTab(tsMenu_, "fraDatabase", "tabDatabase"));
  BuildImportTab(AddTab(tsMenu_, "fraImport", "tabImport"));
  BuildAdvancedTab(AddTab(tsMenu_, "fraAdvanced", "tabAdvanced"));

  cmdClose_ = Named(new QPushButton(this), "cmdClose");
  // Enter presses the default button unless the focused control, another push button or an event
  // filter takes the key first.
  cmdClose_->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tsMenu_, 1);
  layout->addLayout(bottom);

  LoadValues();
  ConnectControls();
  RefreshText();
  RefreshInterface();
}

// The caption is not set here: the box goes into settingBoxes_ with its text number, so that it
// can be given its text later and again after a language change. The parent only decides where the
// box lives; the caller still has to add it to a layout.
QCheckBox* frmSettings::AddSettingBox(QWidget* parent, const char* name, int textId, SettingId setting) {
  auto* box = Named(new QCheckBox(parent), name);
  // Number is a pointer to a member of Settings, so one line serves every on/off setting. A stored
  // value other than 1 shows as unchecked and stays as it is until a click.
  box->setChecked(Settings.*SettingRowOf(setting).Number == 1);
  // The signal is clicked and not toggled, because setChecked also emits toggled: a box set from
  // code would then save its setting again.
  connect(box, &QCheckBox::clicked, this, [setting](bool checked) { SaveSetting(setting, checked ? 1 : 0); });
  settingBoxes_.push_back({box, textId});
  return box;
}

// The language list gets no items here. The five boxes need no members, since each one saves
// itself through the handler from AddSettingBox.
void frmSettings::BuildGeneralTab(QWidget* page) {
  lblLanguage_ = Named(new QLabel(page), "lblLanguage");
  cboLanguage_ = Named(new QComboBox(page), "cboLanguage");
  auto* language = new QHBoxLayout;
  language->addWidget(lblLanguage_);
  language->addWidget(cboLanguage_, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(language);
  layout->addWidget(AddSettingBox(page, "chkUpdates", TextId::CheckUpdatesAtStartup, SettingId::CheckUpdates));
  layout->addWidget(AddSettingBox(page, "chkDebug", TextId::DebugModeOption, SettingId::DebugMode));
  layout->addWidget(AddSettingBox(page, "chkMemUsage", TextId::ShowMemoryUsage, SettingId::ShowMemoryUsage));
  layout->addWidget(AddSettingBox(page, "chkAutoFocus", TextId::ActivateWindowUnderPointer, SettingId::AutoFocus));
  layout->addWidget(AddSettingBox(page, "chkSplash", TextId::ShowSplashAtStartup, SettingId::ShowSplash));
  layout->addStretch(1);
}

// Only creates and places the controls; the path box and the three buttons get no handler here,
// and RefreshInterface decides which buttons are enabled.
void frmSettings::BuildDatabaseTab(QWidget* page) {
  lblDatabaseFile_ = Named(new QLabel(page), "lblDatabaseFile");
  txtDatabaseFile_ = Named(new QLineEdit(page), "txtDatabaseFile");
  cmdCreateDB_ = Named(new QPushButton(page), "cmdCreateDB");
  cmdCompressDb_ = Named(new QPushButton(page), "cmdCompressDb");
  cmdPassword_ = Named(new QPushButton(page), "cmdPassword");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCreateDB_);
  buttons->addWidget(cmdCompressDb_);
  buttons->addWidget(cmdPassword_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(lblDatabaseFile_);
  layout->addWidget(txtDatabaseFile_);
  layout->addWidget(
      AddSettingBox(page, "chkStartupConnectDb", TextId::OpenLibraryAtStartup, SettingId::ConnectAtStartup));
  layout->addLayout(buttons);
  layout->addStretch(1);
}

// The format boxes do not go through AddSettingBox: they have fixed captions instead of text
// numbers, and a click on them is not saved by a handler attached here.
void frmSettings::BuildImportTab(QWidget* page) {
  auto* formats = Named(new QGroupBox(QStringLiteral("Formats"), page), "fraFormat");
  // Two rows of five: the format numbers in order, one box each.
  auto* grid = new QGridLayout(formats);
  // The order matters: a box's place in formatBoxes_ follows this list, so moving an entry changes
  // which format number the box stands for.
  const std::pair<const char*, const char*> boxes[] = {{"chkJpg", "JPEG"},  {"chkPng", "PNG"},   {"chkGif", "GIF"},
                                                       {"chkBmp", "BMP"},   {"chkTif", "TIFF"},  {"chkHeif", "HEIF"},
                                                       {"chkAvif", "AVIF"}, {"chkWebp", "WebP"}, {"chkRaw", "RAW"}};
  constexpr int kBoxesPerRow = 5;
  for (const auto& [name, caption] : boxes) {
    auto* box = Named(new QCheckBox(QLatin1String(caption), formats), name);
    // Taken before push_back, so it is this box's own place, counted from 0. The seventh box,
    // chkAvif, has index 6 and lands in row 6 / 5 = 1, column 6 % 5 = 1.
    const int index = static_cast<int>(formatBoxes_.size());
    grid->addWidget(box, index / kBoxesPerRow, index % kBoxesPerRow);
    formatBoxes_.push_back(box);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(formats);
  layout->addWidget(AddSettingBox(page, "chkSubFolders", TextId::IncludeSubfolders, SettingId::IncludeSubFolders));
  layout->addWidget(AddSettingBox(page, "chkHiddenFiles", TextId::IncludeHiddenFiles, SettingId::IncludeHiddenFiles));
  layout->addStretch(1);
}

// The two setting boxes here are also kept in members, so that other methods can reach them
// directly.
void frmSettings::BuildAdvancedTab(QWidget* page) {
  auto* process = Named(new QGroupBox(page), "fraProcess");
  chkProcessEnabled_ =
      AddSettingBox(process, "chkProcessEnabled", TextId::ProcessQueuedImages, SettingId::ProcessFiles);
  cboThreads_ = Named(new QComboBox(process), "cboThreads");
  // As wide as a number: the suggestion shows in the open list and beside the
  // chosen number without taking the label's room.
  cboThreads_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cboThreads_->setMinimumContentsLength(4);
  lblThreads_ = Named(new QLabel(process), "lblThreads");
  auto* threads = new QHBoxLayout;
  threads->addWidget(cboThreads_);
  threads->addWidget(lblThreads_, 1);
  chkFastSchedule_ = AddSettingBox(process, "chkFastSchedule", TextId::FastScheduleOption, SettingId::FastSchedule);
  auto* processLayout = new QVBoxLayout(process);
  processLayout->addWidget(chkProcessEnabled_);
  processLayout->addLayout(threads);
  processLayout->addWidget(chkFastSchedule_);

  // The length limit below only stops long input; letters or a 0 can still be typed, and
  // ValidateImageCache refuses them.
  fraImageCache_ = Named(new QGroupBox(page), "fraImageCache");
  txtImageCache_ = Named(new QLineEdit(fraImageCache_), "txtImageCache");
  // Room for the digits of the largest size.
  txtImageCache_->setMaxLength(
      static_cast<int>(QString::number(SettingLimits(SettingId::ImageCacheSize).Highest).size()));
  // Wide enough for four digits plus 12 pixels for the frame. This does not follow the limit
  // above, so a highest size of five digits would need a wider box.
  txtImageCache_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  lblImageCache_ = Named(new QLabel(fraImageCache_), "lblImageCache");
  cmdClearImageCache_ = Named(new QPushButton(fraImageCache_), "cmdClearImageCache");
  auto* cache = new QHBoxLayout(fraImageCache_);
  cache->addWidget(txtImageCache_);
  cache->addWidget(lblImageCache_, 1);
  cache->addWidget(cmdClearImageCache_);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(process);
  layout->addWidget(fraImageCache_);
  layout->addStretch(1);
}
