#pragma once

#include <deque>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

// Dialogs for tests and unattended runs: every box and every chooser request is
// recorded, and the answers come from plans made beforehand, first planned first
// used. A box without a planned answer gets DefaultAnswer (Ok for an Ok box, No
// for a question, Cancel for Ok/Cancel); a chooser without a plan chooses nothing.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Message {
    MessageIcon Icon = MessageIcon::None;
    QString Title;
    QString Prompt;
    MessageButtons Buttons = MessageButtons::Ok;
  };

  enum class ChooserKind { Files, Folder };

  struct Chooser {
    ChooserKind Kind = ChooserKind::Files;
    QString Title;
    QString Folder;
    QString Filter;  // empty for the folder browser
  };

  // Installs a new instance as CurrentDialogs() and returns it; it stays owned
  // by the facade and lives until the next InstallDialogs.
  static ScriptedDialogs& Install();

  void PlanAnswer(MessageAnswer answer);
  void PlanFiles(QStringList files);
  void PlanFolder(QString folder);

  // The boxes shown so far, oldest first.
  const std::vector<Message>& Shown() const { return shown_; }
  // The open-file and folder requests so far, oldest first.
  const std::vector<Chooser>& Choosers() const { return choosers_; }
  // Forgets what was shown and every plan not used yet.
  void Clear();

  MessageAnswer ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                            MessageButtons buttons) override;
  QStringList ChooseFiles(const QString& title, const QString& folder, const QString& filter) override;
  QString ChooseFolder(const QString& title, const QString& folder) override;

 private:
  std::deque<MessageAnswer> answers_;
  std::deque<QStringList> files_;
  std::deque<QString> folders_;
  std::vector<Message> shown_;
  std::vector<Chooser> choosers_;
};
