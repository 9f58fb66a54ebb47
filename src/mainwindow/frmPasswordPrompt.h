#pragma once

#include <optional>

#include <QDialog>

#include "app/WindowHooks.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of a library that does not open with the built-in key:
// the password box never shows its characters, "Remember on this computer" is
// there only when a secret service answers, and a retry says that the password
// typed before was wrong. Enter is OK, Escape is Cancel.
class frmPasswordPrompt : public QDialog {
  Q_OBJECT

 public:
  explicit frmPasswordPrompt(const PasswordRequest& request, QWidget* owner = nullptr);

  Q_INVOKABLE void RefreshText();

  // The typed password and the box's state; the password box is emptied.
  PasswordAnswer TakeAnswer();

 private:
  PasswordRequest request_;
  QLabel* lblPrompt_ = nullptr;
  QLabel* lblWrong_ = nullptr;
  QLabel* lblPassword_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QCheckBox* chkRemember_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Shows the prompt modal over the main window; none when the user cancels.
std::optional<PasswordAnswer> AskLibraryPasswordWindow(const PasswordRequest& request);
