/*
 * Opens real message boxes and answers them from a timer, to check button captions, access keys
 * and the answers returned. ShowMessage does not return until its box closes, so each test starts
 * a poll first, lets it find the active modal box from inside the box's own event loop, and then
 * compares what was seen with what came back. The captions come from a function given to the
 * dialogs, which lets a test change the language between two boxes.
 */
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/widgets/MessageBoxDialogs.h"

namespace {

using ButtonTexts = std::map<QMessageBox::StandardButton, QString>;

// The order is yes, no, OK, cancel, as the texts show.
const MessageButtonCaptions kFrench = {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("OK"),
                                       QStringLiteral("Annuler")};

// What one box showed and what it answered.
struct ShownBox {
  ButtonTexts texts;
  MessageAnswer answer = MessageAnswer::Ok;
};

// Shows a box through the real dialogs; once it is up, reads its buttons and
// clicks the one asked for.
ShownBox ShowAndClick(MessageBoxDialogs& dialogs, MessageButtons buttons, QMessageBox::StandardButton click) {
  ShownBox shown;
  QTimer poll;
  // The lambda holds references to locals of this function. That works because poll is declared
  // after shown, so it is destroyed first and cannot fire once shown is gone.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box may not be up at the first tick, so the timer tries again 10 ms later.
    if (box == nullptr) return;
    // Stopped before the click, so that no later tick handles the same box again.
    poll.stop();
    for (QAbstractButton* button : box->buttons()) {
      // Keyed by the standard button rather than by position, since the order of buttons on screen
      // depends on the platform style.
      shown.texts[box->standardButton(button)] = button->text();
    }
    if (QAbstractButton* target = box->button(click)) target->click();
  });
  poll.start(10);
  shown.answer = dialogs.ShowMessage(MessageIcon::Information, QStringLiteral("Lumenstack"),
                                     QStringLiteral("Continuer\u00a0?"), buttons);
  return shown;
}

TEST(MessageBoxDialogs, ButtonsShowTheGivenCaptionsAndAnswerByButton) {
  const struct {
    MessageButtons buttons;
    QMessageBox::StandardButton click;
    ButtonTexts texts;
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::Ok, QMessageBox::Ok, {{QMessageBox::Ok, "OK"}}, MessageAnswer::Ok},
      {MessageButtons::YesNo,
       QMessageBox::Yes,
       {{QMessageBox::Yes, "Oui"}, {QMessageBox::No, "Non"}},
       MessageAnswer::Yes},
      {MessageButtons::YesNo,
       QMessageBox::No,
       {{QMessageBox::Yes, "Oui"}, {QMessageBox::No, "Non"}},
       MessageAnswer::No},
      {MessageButtons::YesNoCancel,
       QMessageBox::Cancel,
       {{QMessageBox::Yes, "Oui"}, {QMessageBox::No, "Non"}, {QMessageBox::Cancel, "Annuler"}},
       MessageAnswer::Cancel},
      {MessageButtons::OkCancel,
       QMessageBox::Cancel,
       {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Annuler"}},
       MessageAnswer::Cancel},
  };
  MessageBoxDialogs dialogs([] { return kFrench; });
  for (const auto& c : cases) {
    const ShownBox shown = ShowAndClick(dialogs, c.buttons, c.click);
    EXPECT_EQ(shown.texts, c.texts) << "buttons " << static_cast<int>(c.buttons);
    EXPECT_EQ(shown.answer, c.answer) << "buttons " << static_cast<int>(c.buttons);
  }
}

TEST(MessageBoxDialogs, EachBoxReadsTheCaptionsInUseWhenItIsBuilt) {
  // The empty OK and Cancel captions play no part, as a YesNo box has neither button.
  MessageButtonCaptions current = {QStringLiteral("Yes"), QStringLiteral("No"), {}, {}};
  // Captured by reference, so that assigning to current below changes what the next box gets. A
  // copy would go on giving "Yes".
  MessageBoxDialogs dialogs([&current] { return current; });
  EXPECT_EQ(ShowAndClick(dialogs, MessageButtons::YesNo, QMessageBox::No).texts.at(QMessageBox::Yes), "Yes");
  current = kFrench;
  EXPECT_EQ(ShowAndClick(dialogs, MessageButtons::YesNo, QMessageBox::No).texts.at(QMessageBox::Yes), "Oui");
}

// Before a text table is loaded the captions are empty; the buttons must still
// read as something.
TEST(MessageBoxDialogs, EmptyCaptionsKeepTheToolkitTexts) {
  MessageBoxDialogs withEmpty([] { return MessageButtonCaptions{}; });
  MessageBoxDialogs withoutSource;
  // Empty captions and no caption source at all must behave alike.
  for (MessageBoxDialogs* dialogs : {&withEmpty, &withoutSource}) {
    const ShownBox shown = ShowAndClick(*dialogs, MessageButtons::YesNoCancel, QMessageBox::Cancel);
    // Checked first, because the loop below would pass without testing anything if no buttons had
    // been read.
    ASSERT_EQ(shown.texts.size(), 3U);
    for (const auto& [button, text] : shown.texts) EXPECT_FALSE(text.isEmpty()) << button;
    EXPECT_EQ(shown.answer, MessageAnswer::Cancel);
  }
}

// The captions carry their access keys into the box, so that a keyboard user
// answers with Alt and the letter.
TEST(MessageBoxDialogs, AccessKeysOfTheCaptionsAnswerTheBox) {
  const MessageButtonCaptions keyed = {QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("&OK"),
                                       QStringLiteral("&Annuler")};
  MessageBoxDialogs dialogs([&keyed] { return keyed; });
  // Each letter is unique within its own box. O answers Yes in the YesNo box through "&Oui",
  // although "&OK" uses it too, because that box has no OK button.
  const struct {
    MessageButtons buttons;
    Qt::Key key;
    MessageAnswer answer;
  } cases[] = {
      {MessageButtons::YesNo, Qt::Key_O, MessageAnswer::Yes},
      {MessageButtons::YesNo, Qt::Key_N, MessageAnswer::No},
      {MessageButtons::OkCancel, Qt::Key_A, MessageAnswer::Cancel},
  };
  for (const auto& c : cases) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Being modal is not enough here: shortcuts work only in the active window, so a key sent
      // earlier could be lost and leave the box open.
      if (box == nullptr || !box->isActiveWindow()) return;
      poll.stop();
      QTest::keyClick(box, c.key, Qt::AltModifier);
    });
    poll.start(10);
    EXPECT_EQ(dialogs.ShowMessage(MessageIcon::None, QStringLiteral("Lumenstack"), QStringLiteral("?"), c.buttons),
              c.answer)
        << "key " << c.key;
  }
}

}  // namespace
