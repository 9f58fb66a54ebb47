/*
 * Shows a text file read-only above a scrolling ticker line. The constructor builds the controls,
 * lays them out, loads the file once and starts a timer. After that, timeouts move the ticker
 * through TickTicker, and resizes run ArrangeControls, which places the controls by hand from
 * ComputeReadmeLayout because the window has no Qt layout.
 */
#include "about/frmReadme.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include "about/AboutResources.h"
#include "about/AboutTexts.h"
#include "about/AboutWidgets.h"
#include "about/ReadmeLayout.h"
#include "about/TickerView.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/Twips.h"
#include "shared/FileUtilities.h"

namespace {

constexpr int kTickerIntervalMs = 45;
// Room around the ticker text inside its frame.
constexpr int kStatusPadding = 8;

}  // namespace

// Starts from the program's own folder, not the current directory, so the result does not depend
// on where the program was started from.
QString ReadmeFilePath() { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + LocalizedFileName(); }

frmReadme::frmReadme(const QString& readmePath, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmReadme"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(LoadAppIcon());

  txtContent_ = new QPlainTextEdit(this);
  txtContent_->setObjectName(QStringLiteral("txtContent"));
  txtContent_->setReadOnly(true);
  txtContent_->setFont(ContentFont());
  txtContent_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtContent_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtContent_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fraStatus_ = new QFrame(this);
  fraStatus_->setObjectName(QStringLiteral("fraStatus"));
  fraStatus_->setFrameShape(QFrame::StyledPanel);
  picScroll_ = new TickerView(fraStatus_);
  cmdClose_ = new QPushButton(this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setDefault(true);
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
  AddCloseKeys(this);

  // Captions and frame height are set before ArrangeControls, which reads the Close button's size
  // hint (it depends on the caption) and the frame's height.
  RefreshText();
  fraStatus_->setFixedHeight(picScroll_->TextHeight() + 2 * kStatusPadding);
  // A twip is 1/1440 inch, so at 96 dots per inch this is 690 by 404 pixels.
  resize(TwipsToPixels(10350), TwipsToPixels(6060));
  ArrangeControls();
  LoadContent(readmePath);
  picScroll_->Start(TickerText());

  tmrScroll_ = new QTimer(this);
  tmrScroll_->setObjectName(QStringLiteral("tmrScroll"));
  tmrScroll_->setInterval(kTickerIntervalMs);
  connect(tmrScroll_, &QTimer::timeout, this, &frmReadme::TickTicker);
  tmrScroll_->start();
}

void frmReadme::RefreshText() {
  setWindowTitle(GetText(TextId::ReadmeCaption));
  cmdClose_->setText(GetText(TextId::Close));
}

void frmReadme::TickTicker() { picScroll_->Tick(); }

// A missing file and an exception while reading both fall through to the same message; only a
// complete read returns early. The exception stops here, so a failed read does not keep the window
// from being constructed.
void frmReadme::LoadContent(const QString& readmePath) {
  try {
    if (FileExists(readmePath)) {
      txtContent_->setPlainText(ReadFileText(readmePath));
      return;
    }
  } catch (...) {
  }
  ShowErrorMessage(TextId::ReadmeNotFound);
}

void frmReadme::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!isMinimized()) ArrangeControls();
}

void frmReadme::ArrangeControls() {
  const ReadmeLayout layout = ComputeReadmeLayout(size(), cmdClose_->sizeHint(), fraStatus_->height(),
                                                  picScroll_->TextHeight(), txtContent_->height());
  cmdClose_->setGeometry(layout.Close);
  fraStatus_->setGeometry(layout.Status);
  // The ticker is a child of the status frame, so this rectangle is relative to the frame, not to
  // the window.
  picScroll_->setGeometry(layout.Ticker);
  picScroll_->Fit();
  txtContent_->setGeometry(layout.Content);
}
