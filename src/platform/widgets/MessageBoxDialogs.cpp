/*
 * Shows message boxes and file choosers with Qt's widgets, translating between the program's enums
 * and those of QMessageBox. ShowMessage maps icon and buttons, builds the box, replaces button
 * texts when a caption source exists, runs the box and maps the clicked button back. The two
 * choosers hand their arguments straight to QFileDialog.
 */
#include "platform/widgets/MessageBoxDialogs.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToBoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToBoxButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// exec() reports a standard button as its enum value in an int. Any other result becomes the
// default answer for the button set, which is why buttons is passed along.
MessageAnswer FromBoxAnswer(int clicked, MessageButtons buttons) {
  switch (clicked) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return DefaultAnswer(buttons);
  }
}

void SetButtonCaption(QMessageBox& box, QMessageBox::StandardButton which, const QString& caption) {
  QAbstractButton* button = box.button(which);
  // button() gives null for a button the box lacks, so all four captions can be offered to each
  // box: a YesNo box takes only yes and no.
  if (button != nullptr && !caption.isEmpty()) {
    button->setText(caption);
  }
}

void SetButtonCaptions(QMessageBox& box, const MessageButtonCaptions& captions) {
  SetButtonCaption(box, QMessageBox::Yes, captions.yes);
  SetButtonCaption(box, QMessageBox::No, captions.no);
  SetButtonCaption(box, QMessageBox::Ok, captions.ok);
  SetButtonCaption(box, QMessageBox::Cancel, captions.cancel);
}

}  // namespace

MessageBoxDialogs::MessageBoxDialogs(CaptionSource captions) : captions_(std::move(captions)) {}

MessageAnswer MessageBoxDialogs::ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                                             MessageButtons buttons) {
  QMessageBox box(ToBoxIcon(icon), title, prompt, ToBoxButtons(buttons), QApplication::activeWindow());
  // Without this Qt guesses the format, and a prompt that looks like HTML would be rendered
  // instead of shown literally.
  box.setTextFormat(Qt::PlainText);
  // Calling an empty std::function throws. The captions go in after the constructor has created
  // the buttons and before exec() shows them.
  if (captions_) {
    SetButtonCaptions(box, captions_());
  }
  return FromBoxAnswer(box.exec(), buttons);
}

QStringList MessageBoxDialogs::ChooseFiles(const QString& title, const QString& folder, const QString& filter) {
  // Cancelling gives an empty list.
  return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, folder, filter);
}

QString MessageBoxDialogs::ChooseFolder(const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}
