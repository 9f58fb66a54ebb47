/*
 * Collects the current and the new library password in a modal dialog and passes them to
 * ChangeLibraryPassword. Whether the current one is asked for is settled once, at construction.
 * OnOk compares the two new entries, empties the boxes, runs the change, and then closes the
 * dialog or leaves it open for another try. The change can destroy the dialog, so its members are
 * used again only after a check that it still exists.
 */
#include "mainwindow/frmLibraryPassword.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/LibraryConnection.h"
#include "app/LibraryPasswordChange.h"
#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/SecretStore.h"

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLineEdit* PasswordBox(QWidget* parent, const char* name) {
  auto* box = Named(new QLineEdit(parent), name);
  box->setEchoMode(QLineEdit::Password);
  return box;
}

// The text of a box, which is emptied: the caller holds the only copy.
QString TakeText(QLineEdit* box) {
  QString text = box->text();
  box->clear();
  return text;
}

}  // namespace

// The widgets are children of the dialog, which deletes them. They get no captions here:
// RefreshText sets those, so it may run only once every widget exists.
frmLibraryPassword::frmLibraryPassword(QWidget* owner) : QDialog(owner), askCurrent_(LibraryHasOwnPassword()) {
  setObjectName(QStringLiteral("frmLibraryPassword"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(Windows().About.AppIcon());

  lblCurrent_ = Named(new QLabel(this), "lblCurrent");
  txtCurrent_ = PasswordBox(this, "txtCurrent");
  lblNew_ = Named(new QLabel(this), "lblNew");
  txtNew_ = PasswordBox(this, "txtNew");
  lblRepeat_ = Named(new QLabel(this), "lblRepeat");
  txtRepeat_ = PasswordBox(this, "txtRepeat");
  lblHint_ = Named(new QLabel(this), "lblHint");
  lblHint_->setWordWrap(true);
  chkRemember_ = Named(new QCheckBox(this), "chkRemember");
  // The box exists even when no secret store is available; OnOk then counts it as not ticked.
  chkRemember_->setVisible(CurrentSecretStore().Available());
  cmdOk_ = Named(new QPushButton(this), "cmdOk");
  cmdOk_->setDefault(true);
  cmdCancel_ = Named(new QPushButton(this), "cmdCancel");

  auto* form = new QFormLayout;
  form->addRow(lblCurrent_, txtCurrent_);
  form->addRow(lblNew_, txtNew_);
  form->addRow(lblRepeat_, txtRepeat_);
  // Hidden rather than left out, so OnOk and ClearBoxes can use the box without a test; the
  // current password is then passed on as empty text.
  lblCurrent_->setVisible(askCurrent_);
  txtCurrent_->setVisible(askCurrent_);
  lblCurrent_->setBuddy(txtCurrent_);
  lblNew_->setBuddy(txtNew_);
  lblRepeat_->setBuddy(txtRepeat_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(lblHint_);
  layout->addWidget(chkRemember_);
  layout->addLayout(buttons);
  setMinimumWidth(460);

  connect(cmdOk_, &QPushButton::clicked, this, &frmLibraryPassword::OnOk);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  RefreshText();
  (askCurrent_ ? txtCurrent_ : txtNew_)->setFocus(Qt::OtherFocusReason);
}

void frmLibraryPassword::RefreshText() {
  setWindowTitle(GetText(TextId::LibraryPasswordTitle));
  lblCurrent_->setText(GetText(TextId::CurrentPasswordLabel));
  lblNew_->setText(GetText(TextId::NewPasswordLabel));
  lblRepeat_->setText(GetText(TextId::RepeatPasswordLabel));
  lblHint_->setText(GetText(TextId::EmptyPasswordHint));
  chkRemember_->setText(GetText(TextId::RememberPasswordBox));
  cmdOk_->setText(GetText(TextId::OkButton));
  cmdCancel_->setText(GetText(TextId::CancelButton));
}

void frmLibraryPassword::ClearBoxes() {
  txtCurrent_->clear();
  txtNew_->clear();
  txtRepeat_->clear();
}

void frmLibraryPassword::OnOk() {
  // Compared before anything is taken: "abc" and "abd" empty the new pair but leave the current
  // password typed. Two empty boxes are equal and go through, which is how the password is
  // removed.
  if (txtNew_->text() != txtRepeat_->text()) {
    txtNew_->clear();
    txtRepeat_->clear();
    ShowErrorMessage(TextId::NewPasswordsDiffer);
    txtNew_->setFocus(Qt::OtherFocusReason);
    return;
  }
  QString current = TakeText(txtCurrent_);
  QString next = TakeText(txtNew_);
  txtRepeat_->clear();
  // isVisibleTo asks whether the box would show when the dialog does, so a box hidden by the
  // constructor never counts.
  const bool remember = chkRemember_->isVisibleTo(this) && chkRemember_->isChecked();
  // The change closes and opens the library again, and its messages let
  // events run.
  const QPointer<frmLibraryPassword> alive(this);
  const PasswordChange result = ChangeLibraryPassword(current, next, remember);
  if (!alive) {
    return;
  }
  if (result == PasswordChange::CurrentWrong) {
    ClearBoxes();
    txtCurrent_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Apart from a wrong current password, every result ends the dialog; only a completed change
  // ends it as accepted.
  if (result == PasswordChange::Changed) {
    accept();
  } else {
    reject();
  }
}
