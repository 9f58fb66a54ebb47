/*
 * Builds the progress window for bulk adds and moves its bar. The constructor sets up the widgets,
 * fills in their texts and then sizes and centres the window, while SetPercent is called as the
 * add advances.
 */
#include "import/frmProgress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "app/WindowHooks.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

constexpr int kWindowWidth = 360;

}  // namespace

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  prbBar_ = new QProgressBar;
  prbBar_->setObjectName(QStringLiteral("prbBar"));
  prbBar_->setRange(0, 100);
  prbBar_->setValue(0);
  lblWait_ = new QLabel;
  lblWait_->setObjectName(QStringLiteral("lblWait"));
  layout->addWidget(prbBar_);
  layout->addWidget(lblWait_);
  setFixedWidth(kWindowWidth);
  setWindowIcon(Windows().About.AppIcon());
  RefreshText();
  // Comes after RefreshText so that the height fits the actual text, and before the move, which
  // centres by the final size.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void frmProgress::RefreshText() {
  setWindowTitle(GetText(TextId::AddingFilesCaption));
  lblWait_->setText(GetText(TextId::AddingFilesWait));
}

void frmProgress::SetPercent(int percent) {
  prbBar_->setValue(percent);
  // Paints immediately instead of waiting for the event loop, which the running add may hold up.
  prbBar_->repaint();
}
