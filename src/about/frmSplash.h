#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;

// The splash window shown while the program starts: the product logo, the
// version and the copyright notice, without a title bar. It takes no input.
// It stays on top of other programs' windows, but steps aside while a window
// of this program waits for the user (a modal window: a question, a message,
// the download window) and comes back once the last of them has closed.
class frmSplash : public QDialog {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StepAsideFor(QWidget* window);
  void ReturnAfter(QObject* window);

  // The modal windows the splash has stepped aside for.
  QList<QPointer<QWidget>> waiting_;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
};
