#include "about/frmAbout.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "about/AboutResources.h"
#include "about/AboutTexts.h"
#include "about/AboutWidgets.h"
#include "about/PlasmaAnimation.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/Twips.h"
#include "platform/Clock.h"

namespace {

// The greeting's font: the desktop's plain sans-serif face, 18 points.
constexpr char kGreetingFont[] = "Sans Serif";
constexpr std::int16_t kGreetingSize = 18;
constexpr std::int16_t kGreetingStep = 1;

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(LoadAppIcon());
  setFixedSize(TwipsToPixels(10830), TwipsToPixels(5505));

  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  fraCreated_ = new QGroupBox(this);
  fraCreated_->setObjectName(QStringLiteral("fraCreated"));
  auto* created = new QVBoxLayout(fraCreated_);
  created->addWidget(MakePictureLabel(QStringLiteral("imgQuarnel"), LoadAboutPicture(QStringLiteral("quarnel")), this),
                     0, Qt::AlignCenter);

  auto* left = new QVBoxLayout;
  left->addWidget(MakePictureLabel(QStringLiteral("imgLogo"), LoadAboutPicture(QStringLiteral("logo")), this));
  left->addWidget(MakeDetailsFrame(QStringLiteral("fraDetails"), lblVersion_, this));
  left->addWidget(fraCreated_);
  left->addStretch(1);

  txtContent_ = new QPlainTextEdit(this);
  txtContent_->setObjectName(QStringLiteral("txtContent"));
  txtContent_->setReadOnly(true);
  txtContent_->setFont(ContentFont());
  txtContent_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  picPlasma_ = new QLabel(this);
  picPlasma_->setObjectName(QStringLiteral("picPlasma"));
  // With its size hint ignored, the label takes the size of the grid cell, and the frames drawn
  // into it cannot push the layout wider or higher.
  picPlasma_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  picPlasma_->setCursor(Qt::PointingHandCursor);
  picPlasma_->hide();
  // A QLabel has no clicked signal, so the window watches the label's events itself; see
  // eventFilter.
  picPlasma_->installEventFilter(this);

  lblCopyright_ = new QLabel(this);
  lblCopyright_->setObjectName(QStringLiteral("lblCopyright"));
  lblCopyright_->setAlignment(Qt::AlignCenter);
  cmdClose_ = new QPushButton(QStringLiteral("OK"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addLayout(left, 0, 0);
  grid->addWidget(txtContent_, 0, 1);
  // The same cell as the text. The label was created after the text box, so it lies above it and
  // covers it while visible.
  grid->addWidget(picPlasma_, 0, 1);
  grid->setColumnStretch(1, 1);
  grid->addWidget(lblCopyright_, 1, 0, 1, 2);
  grid->addWidget(cmdClose_, 2, 0, 1, 2, Qt::AlignHCenter);

  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
  AddCloseKeys(this);

  // Needs the labels and the frame to exist already, as it writes to them without checking for
  // null.
  RefreshText();
  txtContent_->setPlainText(LoadAboutText(Settings.Language));
  if (IsChristmasDate()) StartGreeting();
}

// Runs before the base class deletes the child widgets, so the target label still exists when the
// animation stops. On other days none runs and the call does nothing.
frmAbout::~frmAbout() { StopPlasma(); }

void frmAbout::RefreshText() {
  setWindowTitle(GetText(TextId::AboutCaption));
  fraCreated_->setTitle(GetText(TextId::CreatedByFrame));
  lblVersion_->setText(VersionText());
  lblCopyright_->setText(CopyrightText(CurrentClock().Today()));
}

void frmAbout::StartGreeting() {
  StartPlasma(picPlasma_, GreetingText(), QString::fromLatin1(kGreetingFont), kGreetingSize, kGreetingStep);
  picPlasma_->show();
}

void frmAbout::HideGreeting() {
  StopPlasma();
  picPlasma_->hide();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  // Only a mouse press on the greeting is taken, and true keeps it from going further; other
  // events follow the normal path.
  if (watched == picPlasma_ && event->type() == QEvent::MouseButtonPress) {
    HideGreeting();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
