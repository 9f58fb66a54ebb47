/*
 * Shows a frameless start-up window that hides while modal windows of the program are open. An
 * event filter on the application object watches the Show and Hide events of other widgets:
 * StepAsideFor records a modal window in waiting_ and hides the splash, and ReturnAfter strikes
 * out finished windows and shows the splash again once the list is empty.
 */
#include "about/frmSplash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "about/AboutResources.h"
#include "about/AboutTexts.h"
#include "about/AboutWidgets.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/Twips.h"
#include "platform/Clock.h"

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowIcon(LoadAppIcon());
  setFixedSize(TwipsToPixels(5145), TwipsToPixels(3885));

  auto* border = new QFrame(this);
  border->setObjectName(QStringLiteral("fraBorder"));
  border->setFrameShape(QFrame::Box);
  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblCopyright_ = new QLabel(this);
  lblCopyright_->setObjectName(QStringLiteral("lblCopyright"));
  lblCopyright_->setAlignment(Qt::AlignCenter);

  QGroupBox* fraDetails = MakeDetailsFrame(QStringLiteral("fraDetails"), lblVersion_, this);
  fraDetails->layout()->addWidget(lblStatus_);

  // Adding a widget to this layout makes it a child of the border frame, although it was created
  // with the splash as its parent.
  auto* inside = new QVBoxLayout(border);
  inside->addWidget(MakePictureLabel(QStringLiteral("imgLogo"), LoadAboutPicture(QStringLiteral("logo")), this), 0,
                    Qt::AlignHCenter);
  inside->addWidget(fraDetails);
  inside->addStretch(1);
  inside->addWidget(lblCopyright_);
  auto* outside = new QVBoxLayout(this);
  outside->setContentsMargins(0, 0, 0, 0);
  outside->addWidget(border);
  RefreshText();
  QCoreApplication::instance()->installEventFilter(this);
}

void frmSplash::RefreshText() {
  lblVersion_->setText(VersionText());
  lblStatus_->setText(GetText(TextId::StartingWait));
  lblCopyright_->setText(CopyrightText(CurrentClock().Today()));
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  // The splash's own Show event is left out. Child widgets and non-modal windows get past this
  // test too and are turned away in StepAsideFor.
  if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
    StepAsideFor(static_cast<QWidget*>(watched));
  } else if (event->type() == QEvent::Hide && !waiting_.isEmpty()) {
    ReturnAfter(watched);
  }
  return QDialog::eventFilter(watched, event);
}

void frmSplash::StepAsideFor(QWidget* window) {
  if (!window->isWindow() || !window->isModal()) return;
  // Hiding sends a Hide event back through eventFilter while the list is already filled; the new
  // entry stays because its window counts as visible by then.
  waiting_.append(window);
  hide();
}

void frmSplash::ReturnAfter(QObject* window) {
  // Any Hide event cleans the whole list, so windows that were destroyed or hidden unnoticed go as
  // well. With a message open over a download window, closing the message leaves one entry and the
  // splash stays hidden.
  waiting_.removeIf([window](const QPointer<QWidget>& waiting) {
    return waiting.isNull() || waiting == window || !waiting->isVisible();
  });
  if (waiting_.isEmpty()) {
    show();
    raise();
  }
}
