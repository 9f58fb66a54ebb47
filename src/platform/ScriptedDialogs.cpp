/*
 * Stands in for real dialogs by answering from queues filled beforehand and recording each
 * request. ShowMessage, ChooseFiles and ChooseFolder first record what was asked, then take the
 * oldest plan from their own queue through TakeFirst, or a fallback when none is left.
 */
#include "platform/ScriptedDialogs.h"

#include <memory>
#include <utility>

namespace {

template <typename T>
T TakeFirst(std::deque<T>& plans, T fallback) {
  if (plans.empty()) {
    return fallback;
  }
  T first = std::move(plans.front());
  plans.pop_front();
  return first;
}

}  // namespace

ScriptedDialogs& ScriptedDialogs::Install() {
  auto dialogs = std::make_unique<ScriptedDialogs>();
  // Taken before the move, which empties dialogs; the object itself stays where it is, so the
  // reference remains good while the installed dialogs live.
  ScriptedDialogs& installed = *dialogs;
  InstallDialogs(std::move(dialogs));
  return installed;
}

void ScriptedDialogs::PlanAnswer(MessageAnswer answer) { answers_.push_back(answer); }

void ScriptedDialogs::PlanFiles(QStringList files) { files_.push_back(std::move(files)); }

void ScriptedDialogs::PlanFolder(QString folder) { folders_.push_back(std::move(folder)); }

void ScriptedDialogs::Clear() {
  answers_.clear();
  files_.clear();
  folders_.clear();
  shown_.clear();
  choosers_.clear();
}

MessageAnswer ScriptedDialogs::ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                                           MessageButtons buttons) {
  shown_.push_back(Message{icon, title, prompt, buttons});
  // A planned answer is returned as it stands, without a check against buttons.
  return TakeFirst(answers_, DefaultAnswer(buttons));
}

QStringList ScriptedDialogs::ChooseFiles(const QString& title, const QString& folder, const QString& filter) {
  choosers_.push_back(Chooser{ChooserKind::Files, title, folder, filter});
  return TakeFirst(files_, QStringList());
}

QString ScriptedDialogs::ChooseFolder(const QString& title, const QString& folder) {
  choosers_.push_back(Chooser{ChooserKind::Folder, title, folder, QString()});
  return TakeFirst(folders_, QString());
}
