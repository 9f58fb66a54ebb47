/*
 * Builds a fixed-size tool window and refills its count labels from a repeating timer. The file
 * and queue totals come from the library, which is held by reference, while the scheduler is held
 * by a guarded pointer and may be destroyed first. ShowStatusWindow and CloseStatusWindow share
 * one guarded pointer to the open window, which keeps it to a single instance.
 */
#include "import/frmStatus.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/Scheduler.h"
#include "mainwindow/frmMainMDI.h"

namespace {

constexpr int kUpdateInterval = 250;  // ms
constexpr int kLabelWidth = 200;

// Turns null by itself when the window is deleted, by closing or along with its parent, so the
// next ShowStatusWindow builds a new one.
QPointer<frmStatus> openStatusWindow;

QLabel* AddLabel(QVBoxLayout* layout, const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setMinimumWidth(kLabelWidth);
  layout->addWidget(label);
  return label;
}

// Hands the frame's own layout back through inner, so that the caller can put labels inside the
// frame.
QGroupBox* AddFrame(QVBoxLayout* layout, const char* name, QVBoxLayout*& inner) {
  auto* frame = new QGroupBox;
  frame->setObjectName(QLatin1String(name));
  inner = new QVBoxLayout(frame);
  layout->addWidget(frame);
  return frame;
}

QString CountLine(int text, qsizetype count) { return GetText(text) + QLatin1Char(' ') + QString::number(count); }

}  // namespace

frmStatus::frmStatus(const OpenLibrary& library, const ProcessingScheduler& scheduler, QWidget* parent)
    : QDialog(parent), library_(library), scheduler_(&scheduler) {
  setObjectName(QStringLiteral("frmStatus"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QVBoxLayout* data = nullptr;
  AddFrame(layout, "fraData", data)->setTitle(QStringLiteral("Data"));
  lblFiles_ = AddLabel(data, "lblFiles");
  QVBoxLayout* queue = nullptr;
  AddFrame(layout, "fraQueue", queue);
  lblAwaiting_ = AddLabel(queue, "lblAwaiting");
  lblProcessing_ = AddLabel(queue, "lblProcessing");
  lblErrors_ = AddLabel(queue, "lblErrors");
  tmrUpdate_ = new QTimer(this);
  tmrUpdate_->setObjectName(QStringLiteral("tmrUpdate"));
  tmrUpdate_->setInterval(kUpdateInterval);
  connect(tmrUpdate_, &QTimer::timeout, this, &frmStatus::UpdateCounts);
  tmrUpdate_->start();
  setWindowIcon(Windows().About.AppIcon());
  RefreshText();
  // Fills the labels at once, since the first timer tick comes only after 250 ms.
  UpdateCounts();
}

void frmStatus::RefreshText() {
  setWindowTitle(GetText(TextId::StatusCaption));
  if (auto* queue = findChild<QGroupBox*>(QStringLiteral("fraQueue"))) {
    queue->setTitle(GetText(TextId::QueueFrame));
  }
}

void frmStatus::UpdateCounts() {
  lblFiles_->setText(CountLine(TextId::FilesInLibrary, library_.Counts().TotalFiles));
  lblAwaiting_->setText(CountLine(TextId::QueueWaiting, library_.Counts().PendingCount));
  lblProcessing_->setText(
      CountLine(TextId::QueueProcessing, scheduler_ ? static_cast<qsizetype>(scheduler_->Running().size()) : 0));
  lblErrors_->setText(CountLine(TextId::QueueFailed, library_.Counts().FailedCount));
}

void ShowStatusWindow(const OpenLibrary& library, const ProcessingScheduler& scheduler) {
  // The arguments count only when a window is created; one that is already open keeps the library
  // and scheduler it was built with.
  if (!openStatusWindow) {
    openStatusWindow = new frmStatus(library, scheduler, MainWindow());
    // Makes closing delete the window instead of just hiding it, which in turn clears
    // openStatusWindow and ends the timer.
    openStatusWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  openStatusWindow->show();
  openStatusWindow->raise();
  openStatusWindow->activateWindow();
}

void CloseStatusWindow() {
  if (openStatusWindow) {
    openStatusWindow->close();
  }
}
