// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web window over a fake page: what a drill prints and says, and in what steps; presses
// refused while a drill waits in a dialog, whoever makes them; presses on what is no button.
#include "web/web_form.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drill/scripted_questions.h"
#include "form/description.h"
#include "form/spoken.h"

namespace web {
namespace {

using drill::testing::ScriptedQuestions;

// Records what reaches the page, in one log, and answers its dialogs from a script.
class FakePage final : public Page {
 public:
  // Every call that reaches the page, in the order it came, one entry per call, so a test can
  // compare the whole sequence at once. Printed and spoken text is quoted in «».
  std::vector<std::string> log;
  // The transparent comparator lets GetBoxText find a box by string_view without building a
  // string. A box never set reads as empty.
  std::map<std::string, std::string, std::less<>> boxes;
  // Taken from the front, one per AskText.
  std::deque<std::string> replies;
  // Taken from the front, one per AskYesNo.
  std::deque<bool> answers;
  // Done in every dialog before it is answered.
  std::function<void()> in_dialog;

  void SetBoxText(std::string_view name, const std::string& text) override {
    boxes[std::string(name)] = text;
  }
  std::string GetBoxText(std::string_view name) const override {
    const auto found = boxes.find(name);
    return found == boxes.end() ? std::string() : found->second;
  }
  void Print(const std::string& text) override { log.push_back("Print «" + text + "»"); }
  void EndLine() override { log.push_back("EndLine"); }
  void ClearPrinted() override { log.push_back("ClearPrinted"); }
  void Announce(const std::string& message) override { log.push_back("Say «" + message + "»"); }
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& description) override {
    log.push_back("AskText «" + prompt + "» «" + title + "» «" + description + "»");
    // Runs after the dialog is logged and before its reply is taken, so presses made here find the
    // drill inside a dialog.
    if (in_dialog) in_dialog();
    // When the script runs out, the test fails but the drill still gets the empty text that Cancel
    // would give, and goes on.
    if (replies.empty()) {
      ADD_FAILURE() << "more prompts than scripted replies";
      return {};
    }
    std::string reply = replies.front();
    replies.pop_front();
    return reply;
  }
  bool AskYesNo(const std::string& question, const std::string& title) override {
    log.push_back("AskYesNo «" + question + "» «" + title + "»");
    if (in_dialog) in_dialog();
    // Out of answers, the drill is told No and so stops.
    if (answers.empty()) {
      ADD_FAILURE() << "more questions than scripted answers";
      return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Returns the control's index in form::Controls(). An unknown name fails the test and returns
// controls.size(), which Press ignores as out of range.
std::size_t IndexOf(std::string_view name) {
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == name) return i;
  }
  ADD_FAILURE() << "no control " << name;
  return controls.size();
}

std::string Said(const std::string& message) { return "Say «" + message + "»"; }

TEST(WebFormTest, OneQuestionIsAskedPrintedAndSaidStepByStep) {
  FakePage page;
  ScriptedQuestions generator({{1, 2, 1, 3}});
  WebForm window(page, generator);
  // Whole part, numerator and denominator of 1/2 + 1/3 = 5/6. The single No stops the drill after
  // one question.
  page.replies = {"0", "5", "6"};
  page.answers = {false};

  window.Press(IndexOf("Command1"));

  const form::Addends addends{1, 2, 1, 3};
  const std::string described = form::QuestionDescription(addends);
  const drill::AnswerTexts expected{"0", "5", "6"};
  const std::vector<std::string> want = {
      // The question is said before its first prompt opens, and every prompt describes it.
      Said(form::QuestionMessage(1, addends)),
      "AskText «введите целую часть» «целая часть» «" + described + "»",
      "AskText «введите числитель» «числитель» «" + described + "»",
      "AskText «введите знаменатель» «знаменатель» «" + described + "»",
      // The verdict keeps its line open with a blank after it; it is said with the answer.
      "Print «правильно »",
      Said(form::VerdictMessage(true, expected)),
      "AskYesNo «продолжить?» «далее»",
      // Stopped: the summary continues the verdict's line.
      "Print «количество заданных вопросов 1»",
      "EndLine",
      "Print «количество правильных ответов 1»",
      "EndLine",
      "Print «оценка 2»",
      "EndLine",
      // What the end of the drill printed is said as one message.
      Said("количество заданных вопросов 1. количество правильных ответов 1. оценка 2."),
  };
  EXPECT_EQ(page.log, want);
  EXPECT_EQ(page.boxes["Text9"], "0");
  EXPECT_EQ(page.boxes["Text10"], "5");
  EXPECT_EQ(page.boxes["Text11"], "6");
  EXPECT_EQ(page.boxes["Text7"], "6");
}

TEST(WebFormTest, QuestionsAreNumberedAfreshInEveryDrill) {
  FakePage page;
  // No prompt opens between a question and its verdict, so both are said in one message, with the
  // answer "0" and empty numerator and denominator.
  ScriptedQuestions generator({{1, 2, -1, 2}});  // a zero sum: nothing is asked
  WebForm window(page, generator);
  // The first drill goes on once and then stops, asking two questions. The second stops after one.
  // The questions should be numbered 1, 2, 1.
  page.answers = {true, false, false};

  window.Press(IndexOf("Command1"));
  window.Press(IndexOf("Command1"));

  const form::Addends addends{1, 2, -1, 2};
  std::vector<std::string> questions_said;
  for (const std::string& entry : page.log) {
    // Only the announcements of questions are kept, each of which carries its verdict here.
    if (entry.starts_with("Say «Вопрос")) questions_said.push_back(entry);
  }
  EXPECT_EQ(
      questions_said,
      (std::vector<std::string>{
          Said(form::QuestionMessage(1, addends) + " " + form::VerdictMessage(true, {"0", "", ""})),
          Said(form::QuestionMessage(2, addends) + " " + form::VerdictMessage(true, {"0", "", ""})),
          Said(form::QuestionMessage(1, addends) + " " + form::VerdictMessage(true, {"0", "", ""})),
      }));
}

TEST(WebFormTest, NoButtonActsWhileADrillWaitsInADialog) {
  FakePage page;
  ScriptedQuestions generator({{1, 2, 1, 2}});
  WebForm window(page, generator);
  // Two questions of 1/2 + 1/2 = 1, each typed as whole part 1, numerator 0, denominator 1. Yes,
  // then No. That makes three prompts and one yes/no dialog per question.
  page.replies = {"1", "0", "1", "1", "0", "1"};
  page.answers = {true, false};
  int presses = 0;
  // Presses every button from inside each dialog, as a second click would while the drill waits.
  page.in_dialog = [&] {
    for (const auto& control : form::Controls()) {
      if (control.kind != form::ControlKind::kButton) continue;
      const std::size_t before = page.log.size();
      window.Press(IndexOf(control.name));
      ++presses;
      EXPECT_EQ(page.log.size(), before) << control.name << " acted inside a drill";
    }
  };

  window.Press(IndexOf("Command1"));

  EXPECT_EQ(presses, 5 * 8);  // five buttons in each of the eight dialogs
  // Empty scripts show that the refused presses neither opened dialogs nor used up replies.
  EXPECT_TRUE(page.replies.empty());
  EXPECT_TRUE(page.answers.empty());
  // After the drill the buttons act again.
  page.log.clear();
  window.Press(IndexOf("Command3"));
  EXPECT_EQ(page.log, (std::vector<std::string>{"ClearPrinted", Said("экран очищен.")}));
}

// name only labels the instantiated test. button is the control pressed.
struct InformationCase {
  std::string_view name;
  std::string_view button;
};

class InformationButtonTest : public ::testing::TestWithParam<InformationCase> {};

TEST_P(InformationButtonTest, PrintsItsLinesAndSaysThemAsOneMessage) {
  FakePage page;
  ScriptedQuestions generator({{1, 2, 1, 3}});
  WebForm window(page, generator);
  const std::size_t index = IndexOf(GetParam().button);

  window.Press(index);

  std::vector<std::string> want;
  std::string message;
  // The expectation is built from the description itself: each line is printed and ended, and the
  // spoken message joins the lines' sentences with single blanks.
  for (const std::string_view line : form::LinesPrintedBy(form::Controls()[index].action)) {
    want.push_back("Print «" + std::string(line) + "»");
    want.push_back("EndLine");
    message += (message.empty() ? "" : " ") + form::Sentence(line);
  }
  // A button that printed nothing would otherwise pass with an empty log.
  ASSERT_FALSE(message.empty());
  want.push_back(Said(message));
  EXPECT_EQ(page.log, want);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InformationButtonTest,
                         ::testing::Values(InformationCase{"Rule", "Command2"},
                                           InformationCase{"Author", "Command4"},
                                           InformationCase{"Website", "Command5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebFormTest, APressOnWhatIsNoButtonDoesNothing) {
  FakePage page;
  ScriptedQuestions generator({{1, 2, 1, 3}});
  WebForm window(page, generator);
  // Boxes and captions, not buttons.
  for (const std::string_view name : {"Text1", "Text11", "Label1", "Label3"}) {
    window.Press(IndexOf(name));
  }
  // One past the last control, and -1, which wraps to the largest size_t. Both are out of range.
  window.Press(form::Controls().size());
  window.Press(static_cast<std::size_t>(-1));
  EXPECT_TRUE(page.log.empty());
}

}  // namespace
}  // namespace web
