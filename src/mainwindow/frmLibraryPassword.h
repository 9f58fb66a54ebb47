#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Sets, changes or removes the open library's own password: the current one
// (asked only while the library has one), the new one twice, empty to go back
// to the built-in key, and "Remember on this computer" when a secret service
// answers. OK re-keys the library; the dialog stays open, its boxes emptied,
// when the two new passwords differ or the current one is wrong. No box shows
// its characters. Enter is OK, Escape is Cancel.
class frmLibraryPassword : public QDialog {
  Q_OBJECT

 public:
  explicit frmLibraryPassword(QWidget* owner = nullptr);

  Q_INVOKABLE void RefreshText();

 private:
  void OnOk();
  void ClearBoxes();

  bool askCurrent_ = false;
  QLabel* lblCurrent_ = nullptr;
  QLineEdit* txtCurrent_ = nullptr;
  QLabel* lblNew_ = nullptr;
  QLineEdit* txtNew_ = nullptr;
  QLabel* lblRepeat_ = nullptr;
  QLineEdit* txtRepeat_ = nullptr;
  QLabel* lblHint_ = nullptr;
  QCheckBox* chkRemember_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
