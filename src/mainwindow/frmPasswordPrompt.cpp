/*
 * Asks for a library password in a modal dialog and returns the answer by value.
 * AskLibraryPasswordWindow creates the dialog, runs it and deletes it; between the last two steps
 * TakeAnswer moves the typed text out of the box. The dialog keeps its own copy of the request, so
 * RefreshText can rebuild the prompt whenever the language changes.
 */
#include "mainwindow/frmPasswordPrompt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/PathParts.h"

namespace {

// Hands back the same pointer in its own type, so a new widget can be named and assigned to its
// member at once.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

frmPasswordPrompt::frmPasswordPrompt(const PasswordRequest& request, QWidget* owner)
    : QDialog(owner), request_(request) {
  setObjectName(QStringLiteral("frmPasswordPrompt"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(Windows().About.AppIcon());

  lblPrompt_ = Named(new QLabel(this), "lblPrompt");
  lblPrompt_->setWordWrap(true);
  lblWrong_ = Named(new QLabel(this), "lblWrong");
  // Being hidden explicitly, the label stays hidden when the dialog is shown, and the layout
  // leaves no room for it.
  lblWrong_->setVisible(request.Retry);
  lblPassword_ = Named(new QLabel(this), "lblPassword");
  txtPassword_ = Named(new QLineEdit(this), "txtPassword");
  txtPassword_->setEchoMode(QLineEdit::Password);
  lblPassword_->setBuddy(txtPassword_);
  chkRemember_ = Named(new QCheckBox(this), "chkRemember");
  chkRemember_->setVisible(request.OfferRemember);
  cmdOk_ = Named(new QPushButton(this), "cmdOk");
  cmdOk_->setDefault(true);
  cmdCancel_ = Named(new QPushButton(this), "cmdCancel");

  auto* field = new QHBoxLayout;
  field->addWidget(lblPassword_);
  field->addWidget(txtPassword_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblPrompt_);
  layout->addWidget(lblWrong_);
  layout->addLayout(field);
  layout->addWidget(chkRemember_);
  layout->addLayout(buttons);
  setMinimumWidth(420);

  // Accepting only ends the modal loop. The text stays in the box until TakeAnswer fetches it, and
  // an empty password is accepted too.
  connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  RefreshText();
  txtPassword_->setFocus(Qt::OtherFocusReason);
}

void frmPasswordPrompt::RefreshText() {
  setWindowTitle(GetText(TextId::LibraryPasswordTitle));
  // Starts from the table's text each time, so the "[0]" mark is there to be replaced on every
  // call, here by the library's file name in double quotes.
  lblPrompt_->setText(
      GetText(TextId::LibraryPasswordPrompt)
          .replace(QLatin1String("[0]"), QLatin1Char('"') + FileNamePart(request_.Library) + QLatin1Char('"')));
  lblWrong_->setText(GetText(TextId::WrongPasswordTryAgain));
  lblPassword_->setText(GetText(TextId::PasswordLabel));
  chkRemember_->setText(GetText(TextId::RememberPasswordBox));
  cmdOk_->setText(GetText(TextId::OkButton));
  cmdCancel_->setText(GetText(TextId::CancelButton));
}

PasswordAnswer frmPasswordPrompt::TakeAnswer() {
  // The offer is tested as well, so a hidden box never asks for remembering. The text is read
  // before the box is cleared; a second call would return an empty password.
  PasswordAnswer answer{txtPassword_->text(), request_.OfferRemember && chkRemember_->isChecked()};
  txtPassword_->clear();
  return answer;
}

std::optional<PasswordAnswer> AskLibraryPasswordWindow(const PasswordRequest& request) {
  // The main window owns the dialog and deletes it when it goes itself; the QPointer then turns
  // null.
  QPointer<frmPasswordPrompt> prompt = new frmPasswordPrompt(request, MainWindow());
  const bool accepted = prompt->exec() == QDialog::Accepted;
  // The events of the modal loop may have ended the program's windows.
  if (!prompt) {
    return std::nullopt;
  }
  // Stays empty on Cancel, which differs from an answer holding an empty password.
  std::optional<PasswordAnswer> answer;
  if (accepted) {
    answer = prompt->TakeAnswer();
  }
  // Without this the closed dialog would live on as a child of the main window. The answer has
  // been taken by now.
  delete prompt;
  return answer;
}
