#include "updates/frmDownload.h"

#include <utility>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/FileUtilities.h"
#include "updates/Downloads.h"
#include "updates/InstallerFile.h"
#include "updates/InstallerStart.h"
#include "updates/WebClientSettings.h"

namespace {

// 4995 x 1515 twips.
constexpr int kWindowWidth = 333;
// At 15 twips to the pixel, 4995 gives 333 and 1515 gives 101.
constexpr int kWindowHeight = 101;

}  // namespace

frmDownload::frmDownload(UpdateOffer offer, QString fileName, QWidget* parent)
    : QDialog(parent), offer_(std::move(offer)), fileName_(std::move(fileName)) {
  setObjectName(QStringLiteral("frmDownload"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);
  lblDownloadTitle_ = new QLabel;
  lblDownloadTitle_->setObjectName(QStringLiteral("lblDownloadTitle"));
  QFont bold = lblDownloadTitle_->font();
  bold.setBold(true);
  lblDownloadTitle_->setFont(bold);
  lblVersion_ = new QLabel;
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  lblSize_ = new QLabel;
  lblSize_->setObjectName(QStringLiteral("lblSize"));
  lblSize_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  prbBar_ = new QProgressBar;
  prbBar_->setObjectName(QStringLiteral("prbBar"));
  prbBar_->setTextVisible(false);
  cmdCancel_ = new QPushButton;
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdCancel_, &QPushButton::clicked, this, &frmDownload::reject);

  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(lblVersion_);
  versionRow->addWidget(lblSize_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblDownloadTitle_);
  layout->addLayout(versionRow);
  layout->addWidget(prbBar_);
  layout->addLayout(buttonRow);

  setWindowIcon(Windows().About.AppIcon());
  RefreshText();
  setMinimumSize(kWindowWidth, kWindowHeight);
  adjustSize();
  setFixedSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void frmDownload::RefreshText() {
  setWindowTitle(GetText(TextId::DownloadCaption));
  lblDownloadTitle_->setText(GetText(TextId::DownloadingUpdate));
  lblVersion_->setText(GetText(TextId::VersionLabel) + QLatin1Char(' ') + offer_.Version);
  cmdCancel_->setText(GetText(TextId::CancelCaption));
}

void frmDownload::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once; the download must start only the first time.
  if (started_) return;
  started_ = true;
  // Runs once the window has painted.
  QMetaObject::invokeMethod(this, &frmDownload::RunDownload, Qt::QueuedConnection);
}

void frmDownload::reject() {
  if (downloading_) cancelled_ = true;
  QDialog::reject();
}

void frmDownload::RunDownload() {
  const QString address = InstallerAddress() + QStringLiteral("?v=") + offer_.Version;
  InstallerFile installer;
  downloading_ = true;
  const DownloadedFile downloaded = installer.Create(GetTempFolder(), fileName_)
                                        ? DownloadFile(address, installer.Device(), prbBar_, lblSize_, &cancelled_)
                                        : DownloadedFile{};
  downloading_ = false;
  const bool cancelled = cancelled_;
  accept();
  if (!downloaded.Stored) {
    installer.Discard();
    ShowErrorMessage(cancelled ? TextId::DownloadCancelled : TextId::DownloadFailed);
    return;
  }
  if (!StartInstaller(offer_, downloaded.Secure, installer)) {
    ShowErrorMessage(TextId::DownloadFailed);
    return;
  }
  ShutdownApplication();
}
