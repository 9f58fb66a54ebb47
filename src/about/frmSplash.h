#pragma once

#include <QDialog>

class QLabel;

// The splash window shown while the program starts: the product logo, the
// version and the copyright notice, without a title bar. It takes no input.
class frmSplash : public QDialog {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();

 private:
  QLabel* lblVersion_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
};
