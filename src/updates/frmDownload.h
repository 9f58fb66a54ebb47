#pragma once

#include <QDialog>
#include <QString>

#include "updates/UpdateAnswer.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The modal window that fetches the installer of the offered version once it
// is shown, with its size and a progress bar, and starts it when it proves
// trusted. Closing the window while the download runs (Cancel, the close box,
// Escape) cancels the download.
class frmDownload : public QDialog {
  Q_OBJECT

 public:
  // The installer is saved under the file name given.
  frmDownload(UpdateOffer offer, QString fileName, QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();

  // Downloads the installer under its file name into a folder of its
  // own in the temporary folder (InstallerFile), closes the window, then starts
  // the installer and shuts the program down, or removes it and shows error
  // text 511 (cancelled) or 512.
  void RunDownload();

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UpdateOffer offer_;
  QString fileName_;
  bool started_ = false;
  bool downloading_ = false;
  // Set when the window closes while the download runs.
  bool cancelled_ = false;
  QLabel* lblDownloadTitle_;
  QLabel* lblVersion_;
  QLabel* lblSize_;
  QProgressBar* prbBar_;
  QPushButton* cmdCancel_;
};
