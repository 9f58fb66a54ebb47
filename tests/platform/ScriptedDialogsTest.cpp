/*
 * Checks what callers get from the process-wide dialogs when nobody is there to answer, first from
 * the default ones and then from a scripted set. The scripted dialogs take planned answers in
 * advance, hand them out in order and record each request for later inspection. Calls go through
 * CurrentDialogs(), as in real use, and the tests that install a script end by installing null so
 * that it does not reach later tests.
 */
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

namespace {

// The cautious answer is the one that does not go ahead. A box with both No and Cancel gets No,
// and choosers return nothing, as if cancelled.
TEST(Dialogs, UnansweredBoxesGetTheCautiousAnswer) {
  InstallDialogs(nullptr);
  const struct {
    MessageButtons buttons;
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::Ok, MessageAnswer::Ok},
      {MessageButtons::YesNo, MessageAnswer::No},
      {MessageButtons::YesNoCancel, MessageAnswer::No},
      {MessageButtons::OkCancel, MessageAnswer::Cancel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultAnswer(c.buttons), c.answer);
    EXPECT_EQ(CurrentDialogs().ShowMessage(MessageIcon::None, "t", "p", c.buttons), c.answer);
  }
  EXPECT_TRUE(CurrentDialogs().ChooseFiles("t", "/", "*").isEmpty());
  EXPECT_TRUE(CurrentDialogs().ChooseFolder("t", "/").isEmpty());
}

TEST(ScriptedDialogs, RecordsEveryBoxAndAnswersInPlannedOrder) {
  ScriptedDialogs& dialogs = ScriptedDialogs::Install();
  EXPECT_EQ(&CurrentDialogs(), &dialogs);
  dialogs.PlanAnswer(MessageAnswer::Yes);
  dialogs.PlanAnswer(MessageAnswer::Cancel);

  EXPECT_EQ(CurrentDialogs().ShowMessage(MessageIcon::None, "Question", "Go on?", MessageButtons::YesNo),
            MessageAnswer::Yes);
  EXPECT_EQ(CurrentDialogs().ShowMessage(MessageIcon::Warning, "Warning", "Careful", MessageButtons::YesNoCancel),
            MessageAnswer::Cancel);
  // Both plans are used up by now, so the box falls back to the default for its buttons, which is
  // No for YesNo.
  EXPECT_EQ(CurrentDialogs().ShowMessage(MessageIcon::None, "Question", "Again?", MessageButtons::YesNo),
            MessageAnswer::No);
  EXPECT_EQ(CurrentDialogs().ShowMessage(MessageIcon::Critical, "Error", "Failed", MessageButtons::Ok),
            MessageAnswer::Ok);

  // Boxes without a plan are recorded too: two planned and two defaulted make four.
  ASSERT_EQ(dialogs.Shown().size(), 4u);
  const ScriptedDialogs::Message& second = dialogs.Shown()[1];
  EXPECT_EQ(second.Icon, MessageIcon::Warning);
  EXPECT_EQ(second.Title, "Warning");
  EXPECT_EQ(second.Prompt, "Careful");
  EXPECT_EQ(second.Buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(dialogs.Shown()[3].Icon, MessageIcon::Critical);

  dialogs.Clear();
  EXPECT_TRUE(dialogs.Shown().empty());
  InstallDialogs(nullptr);
}

TEST(ScriptedDialogs, ChoosersReturnPlansThenNothing) {
  ScriptedDialogs& dialogs = ScriptedDialogs::Install();
  // One call plans one chooser's whole result, so both paths come back together and the next
  // chooser gets an empty list.
  dialogs.PlanFiles({"/a.jpg", "/b.png"});
  dialogs.PlanFolder("/photos");

  EXPECT_EQ(CurrentDialogs().ChooseFiles("Add files", "/home", "Images (*.jpg)"), QStringList({"/a.jpg", "/b.png"}));
  EXPECT_TRUE(CurrentDialogs().ChooseFiles("Add files", "/home", "Images (*.jpg)").isEmpty());
  EXPECT_EQ(CurrentDialogs().ChooseFolder("Add folder", "/home"), "/photos");
  EXPECT_TRUE(CurrentDialogs().ChooseFolder("Add folder", "/home").isEmpty());

  // File and folder choosers share one list in call order, so the first folder request is at index
  // 2.
  ASSERT_EQ(dialogs.Choosers().size(), 4u);
  EXPECT_EQ(dialogs.Choosers()[0].Kind, ScriptedDialogs::ChooserKind::Files);
  EXPECT_EQ(dialogs.Choosers()[0].Filter, "Images (*.jpg)");
  EXPECT_EQ(dialogs.Choosers()[2].Kind, ScriptedDialogs::ChooserKind::Folder);
  EXPECT_EQ(dialogs.Choosers()[2].Title, "Add folder");
  EXPECT_EQ(dialogs.Choosers()[2].Folder, "/home");
  InstallDialogs(nullptr);
}

}  // namespace
