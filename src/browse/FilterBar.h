#pragma once

#include <vector>

#include <QWidget>

#include "database/FileFilter.h"

class OpenLibrary;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimer;

// The bar above a browser's grid that narrows it: text in the file's name or
// folder, a camera, a range of days taken, "has a position" and a format. It
// tells the filter its fields make whenever one changes (typing after a short
// pause) and asks to be closed on Escape.
class FilterBar : public QWidget {
  Q_OBJECT

 public:
  // Pause after the last key typed in the text field before the filter applies.
  static constexpr int kTypingPauseMs = 250;

  // The camera list comes from the library, which outlives the bar.
  explicit FilterBar(const OpenLibrary& library, QWidget* parent = nullptr);

  // Fills the camera list from the library and the format list from the
  // known format names; keeps the choices that still exist.
  void FillLists();
  // Captions in the current language.
  void RefreshText();
  // The filter the fields make.
  FileFilter Filter() const;
  // Sets the fields to show the filter, without telling.
  void ShowFilter(const FileFilter& filter);
  // Applies a pending text change at once.
  void ApplyTypedText();
  // Puts the keyboard in the text field.
  void FocusText();

 signals:
  void FilterChanged(const FileFilter& filter);
  void CloseRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Changed();

  const OpenLibrary& library_;
  QLabel* textLabel_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLabel* cameraLabel_ = nullptr;
  QComboBox* camera_ = nullptr;
  QCheckBox* taken_ = nullptr;
  QDateEdit* takenFrom_ = nullptr;
  QLabel* takenToLabel_ = nullptr;
  QDateEdit* takenTo_ = nullptr;
  QCheckBox* position_ = nullptr;
  QLabel* formatLabel_ = nullptr;
  QComboBox* format_ = nullptr;
  QTimer* typing_ = nullptr;
  bool showing_ = false;
};

// The format codes the program has names for, in code order: every code whose
// name differs from that of an unknown format.
std::vector<int> KnownFormatCodes();
