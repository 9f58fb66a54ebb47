#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>

#include "core/ApplicationState.h"
#include "core/SettingsTable.h"

class OpenLibrary;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The settings window: four tabs of controls, each change saved at once through
// SaveSetting of the settings table, plus creating and compacting the
// library file. There is no OK or Cancel; closing takes what is still typed in
// the image cache and library path boxes.
class frmSettings : public QDialog {
  Q_OBJECT

 public:
  // The buttons follow the state of the library, which outlives the window.
  explicit frmSettings(const OpenLibrary& library, QWidget* owner = nullptr);

  Q_INVOKABLE void RefreshText();
  // Create is enabled while no library file exists and none is connected;
  // Compress while the library file exists; Password while a library is
  // connected.
  Q_INVOKABLE void RefreshInterface();

  // Takes a new library path from the path box after asking; a file name that
  // does not end in ".mdb" (any letter case) is refused and the box shows the
  // stored path again.
  void CommitDatabaseFile();

  // Checks the image cache box; a valid new size empties the cache and is
  // saved. False (after a warning) when the text is not a size of 1 to 999.
  bool ValidateImageCache();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SettingBox {
    QCheckBox* box;
    int textId;
  };

  void BuildGeneralTab(QWidget* page);
  void BuildDatabaseTab(QWidget* page);
  void BuildImportTab(QWidget* page);
  void BuildAdvancedTab(QWidget* page);
  // A box for an on/off setting: checked when it is 1, saved as 1 or 0 when clicked.
  QCheckBox* AddSettingBox(QWidget* parent, const char* name, int textId, SettingId setting);
  void LoadValues();
  void ConnectControls();

  void OnTabChanged();
  void OnLanguageChosen();
  void OnThreadsChosen();
  void OnFormatClicked(QCheckBox* clicked, int format);
  void OnCreateDatabase();
  void OnCompressDatabase();
  void OnLibraryPassword();
  void UpdateThreadControls();

  QTabWidget* tsMenu_ = nullptr;
  QLabel* lblLanguage_ = nullptr;
  QComboBox* cboLanguage_ = nullptr;
  QLabel* lblDatabaseFile_ = nullptr;
  QLineEdit* txtDatabaseFile_ = nullptr;
  QPushButton* cmdCreateDB_ = nullptr;
  QPushButton* cmdCompressDb_ = nullptr;
  QPushButton* cmdPassword_ = nullptr;
  std::vector<QCheckBox*> formatBoxes_;
  QCheckBox* chkProcessEnabled_ = nullptr;
  QComboBox* cboThreads_ = nullptr;
  QCheckBox* chkFastSchedule_ = nullptr;
  QLabel* lblThreads_ = nullptr;
  QGroupBox* fraImageCache_ = nullptr;
  QLineEdit* txtImageCache_ = nullptr;
  QLabel* lblImageCache_ = nullptr;
  QPushButton* cmdClearImageCache_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  std::vector<SettingBox> settingBoxes_;
  const OpenLibrary& library_;
  bool committing_ = false;
  bool validating_ = false;
};

// Selects the first item of the list whose item data equals the value; leaves
// the selection unchanged when none does.
void SelectComboItemByData(QComboBox* combo, int value);

// The number of images processed at once the settings window suggests: the
// machine's processor cores, within the 1 to 10 the setting offers.
int SuggestedMaxThreads();

// The image cache size a text stands for: a whole number of 1 to 999, blanks
// around it allowed; none otherwise.
std::optional<int> ImageCacheSizeFromText(const QString& text);

// Whether the library path ends in a file name with the extension ".mdb" in any
// letter case (a path without a folder has no file name part).
bool IsLibraryFileName(const QString& path);
