#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: the product logo, the version, the maker's logo, the
// about text of the active language and the copyright notice. On 24 and 25
// December a greeting animation covers the about text until it is clicked.
// OK, Enter and Escape close it; closing stops the animation.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  Q_INVOKABLE void RefreshText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartGreeting();
  void HideGreeting();

  QGroupBox* fraCreated_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
  QPlainTextEdit* txtContent_ = nullptr;
  QLabel* picPlasma_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};
