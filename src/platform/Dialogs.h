#pragma once

#include <memory>

#include <QString>
#include <QStringList>

// The one way windows and routines ask the user something or tell them
// something. The program installs the message-box implementation at start-up;
// tests install ScriptedDialogs, which records every box and returns planned answers.

enum class MessageIcon { None, Critical, Warning, Information };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageAnswer ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                                    MessageButtons buttons) = 0;

  // Open-file dialog; the chosen paths, empty when cancelled.
  virtual QStringList ChooseFiles(const QString& title, const QString& folder, const QString& filter) = 0;

  // Folder browser; the chosen folder, empty when cancelled.
  virtual QString ChooseFolder(const QString& title, const QString& folder) = 0;
};

// The answer of a box nobody answers: Ok for an Ok box, No for a Yes/No or
// Yes/No/Cancel question, Cancel for an Ok/Cancel box.
MessageAnswer DefaultAnswer(MessageButtons buttons);

// The dialogs in use. Until one is installed, a silent implementation gives
// DefaultAnswer for every box and chooses nothing.
Dialogs& CurrentDialogs();

// Installs a new implementation and returns the previous one. Installing null
// brings back the silent implementation.
std::unique_ptr<Dialogs> InstallDialogs(std::unique_ptr<Dialogs> dialogs);
