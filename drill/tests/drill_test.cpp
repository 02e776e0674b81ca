// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "drill/fraction.h"
#include "scripted.h"

namespace drill {
namespace {

using testing::CallLog;
using testing::DrawsFor;
using testing::ScriptedRandom;
using testing::ScriptedView;

// Pieces of the conversation that recur from question to question.
CallLog Joined(std::initializer_list<CallLog> parts) {
  CallLog all;
  for (const CallLog& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

CallLog AddendsShown(const std::string& p1, const std::string& q1, const std::string& p2,
                     const std::string& q2) {
  return {"Reseed", "Set Text1 «" + p1 + "»", "Set Text2 «" + q1 + "»", "Set Text3 «" + p2 + "»",
          "Set Text4 «" + q2 + "»"};
}

// The three prompts with the texts their replies show as, then the expected answer shown.
CallLog Answered(const std::string& whole, const std::string& numerator,
                 const std::string& denominator, const AnswerTexts& expected) {
  return {"AskText «введите целую часть» «целая часть»", "Set Text9 «" + whole + "»",
          "AskText «введите числитель» «числитель»",     "Set Text10 «" + numerator + "»",
          "AskText «введите знаменатель» «знаменатель»", "Set Text11 «" + denominator + "»",
          "Set Text6 «" + expected.numerator + "»",      "Set Text5 «" + expected.whole + "»",
          "Set Text7 «" + expected.denominator + "»"};
}

const char* const kContinue = "AskYesNo «продолжить?» «далее»";
const char* const kRight = "PrintText «правильно»";
const char* const kWrong = "PrintText «         неправильно»";

CallLog NextQuestion() {
  return {"Set Text9 «»", "Set Text10 «»", "Set Text11 «»", "Set Text5 «»",
          "Set Text6 «»", "Set Text7 «»",  "EndLine"};
}

// The verdicts printed, in order, wherever they stand in the conversation.
CallLog VerdictsIn(const CallLog& log) {
  CallLog verdicts;
  std::copy_if(log.begin(), log.end(), std::back_inserter(verdicts),
               [](const std::string& call) { return call.starts_with("PrintText "); });
  return verdicts;
}

CallLog Summary(int asked, int right, std::vector<std::string> grade_lines) {
  CallLog lines = {"PrintLabelAndNumber «количество заданных вопросов» " + std::to_string(asked),
                   "PrintLabelAndNumber «количество правильных ответов» " + std::to_string(right)};
  for (const std::string& line : grade_lines) lines.push_back("PrintLine «" + line + "»");
  return lines;
}

class DrillTest : public ::testing::Test {
 protected:
  // Scripts one question: the draws that give p1/q1 + p2/q2, and the pupil's replies.
  void Question(int p1, int q1, int p2, int q2, const std::vector<std::string>& replies = {}) {
    generator_.Append(DrawsFor(p1, q1, p2, q2));
    view_.ScriptReplies(replies);
  }

  void Run(const std::vector<bool>& answers) {
    view_.ScriptAnswers(answers);
    Drill(view_, generator_);
    EXPECT_TRUE(view_.ScriptUsedUp());
    EXPECT_TRUE(generator_.ScriptUsedUp());
  }

  CallLog log_;
  ScriptedView view_{log_};
  ScriptedRandom generator_{log_};
};

TEST_F(DrillTest, OneQuestionAnsweredRightThenStop) {
  Question(2, 4, 1, 3, {"0", "5", "6"});  // 2/4 is shown as 1/2
  Run({false});
  const CallLog expected = {
      "Reseed",
      "Set Text1 «1»",
      "Set Text2 «2»",
      "Set Text3 «1»",
      "Set Text4 «3»",
      "AskText «введите целую часть» «целая часть»",
      "Set Text9 «0»",
      "AskText «введите числитель» «числитель»",
      "Set Text10 «5»",
      "AskText «введите знаменатель» «знаменатель»",
      "Set Text11 «6»",
      "Set Text6 «5»",
      "Set Text5 «0»",
      "Set Text7 «6»",
      "PrintText «правильно»",
      "AskYesNo «продолжить?» «далее»",
      // No: the summary continues the verdict's open line.
      "PrintLabelAndNumber «количество заданных вопросов» 1",
      "PrintLabelAndNumber «количество правильных ответов» 1",
      "PrintLine «оценка 2»",
  };
  EXPECT_EQ(log_, expected);
}

TEST_F(DrillTest, RepliesAreShownAsTheNumbersTheyReadAs) {
  // −5/3 + −2/3 = −7/3: whole part −2, numerator 1, denominator 3.
  Question(-5, 3, -2, 3, {" -2", "1abc", "3.0"});
  // Cancelled prompts give empty replies, which show as 0.
  Question(1, 2, 1, 2, {"", "", ""});
  Run({true, false});
  const CallLog expected = Joined({
      AddendsShown("-5", "3", "-2", "3"),
      Answered("-2", "1", "3", {"-2", "1", "3"}),
      {kRight, kContinue},
      NextQuestion(),
      AddendsShown("1", "2", "1", "2"),
      Answered("0", "0", "0", {"1", "0", "1"}),
      {kWrong, kContinue},
      Summary(2, 1, {"оценка 2"}),
  });
  EXPECT_EQ(log_, expected);
}

TEST_F(DrillTest, ZeroSumAsksNothingAndIsRight) {
  Question(1, 2, -1, 2);
  Question(3, 6, 2, 4, {"1", "", "1"});  // 1/2 + 1/2: an empty numerator reads as 0
  Question(-2, 3, 2, 3);                 // zero again, after boxes emptied by going on
  Run({true, true, false});
  const CallLog zero_shown = {"Set Text9 «»",  "Set Text10 «»", "Set Text11 «»",
                              "Set Text5 «0»", "Set Text6 «»",  "Set Text7 «»"};
  const CallLog expected = Joined({
      AddendsShown("1", "2", "-1", "2"),
      zero_shown,
      {kRight, kContinue},
      NextQuestion(),
      AddendsShown("1", "2", "1", "2"),
      Answered("1", "0", "1", {"1", "0", "1"}),
      {kRight, kContinue},
      NextQuestion(),
      AddendsShown("-2", "3", "2", "3"),
      zero_shown,
      {kRight, kContinue},
      Summary(3, 3, {"оценка 2"}),
  });
  EXPECT_EQ(log_, expected);
}

// A question that asks nothing can only be answered right: the replies that a drill stopped with
// No left in the pupil's boxes are not the new question's answer.
TEST_F(DrillTest, ZeroSumAfterAStoppedDrillIsRightAndEmptiesTheOldReplies) {
  Question(1, 2, 1, 3, {"0", "5", "6"});
  Run({false});
  ASSERT_EQ(view_.TextIn(Box::Text10), "5");
  log_.clear();
  Question(1, 3, -1, 3);
  Run({false});
  const CallLog expected = Joined({
      AddendsShown("1", "3", "-1", "3"),
      {"Set Text9 «»", "Set Text10 «»", "Set Text11 «»"},
      {"Set Text5 «0»", "Set Text6 «»", "Set Text7 «»"},
      {kRight, kContinue},
      Summary(1, 1, {"оценка 2"}),
  });
  EXPECT_EQ(log_, expected);
  for (const Box box : {Box::Text9, Box::Text10, Box::Text11}) {
    EXPECT_EQ(view_.TextIn(box), "") << BoxName(box);
  }
}

// Whatever a pupil typed into the boxes by hand before a zero sum, it is right, and the boxes
// then show the empty answer that was judged.
TEST_F(DrillTest, ZeroSumIsRightWhateverThePupilsBoxesHeld) {
  const std::pair<const char*, std::string> cases[] = {
      {"nothing", ""},
      {"blanks", "   "},
      {"zero", "0"},
      {"a wrong number", "4"},
      {"a number in exponent notation", "1e5"},
      {"a decimal comma", "2,5"},
      {"four hundred digits", std::string(400, '9')},
      {"an emoji", "\xF0\x9F\x99\x82"},
      {"right-to-left letters", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    log_.clear();
    view_.TypeIntoBox(Box::Text9, text);
    view_.TypeIntoBox(Box::Text10, text);
    view_.TypeIntoBox(Box::Text11, text);
    Question(-3, 4, 3, 4);
    Run({false});
    EXPECT_EQ(VerdictsIn(log_), CallLog{kRight});
    for (const Box box : {Box::Text9, Box::Text10, Box::Text11}) {
      EXPECT_EQ(view_.TextIn(box), "") << BoxName(box);
    }
  }
}

TEST_F(DrillTest, TwentiethQuestionStillAsksAndYesEndsTheDrill) {
  for (int question = 0; question < kQuestionsPerDrill; ++question) {
    Question(2, 3, 2, 3, {"1", "1", "3"});
  }
  Run(std::vector<bool>(kQuestionsPerDrill, true));

  CallLog one_question = Joined({
      AddendsShown("2", "3", "2", "3"),
      Answered("1", "1", "3", {"1", "1", "3"}),
      {kRight, kContinue},
      NextQuestion(),
  });
  CallLog expected;
  for (int question = 0; question < kQuestionsPerDrill; ++question) {
    expected.insert(expected.end(), one_question.begin(), one_question.end());
  }
  const CallLog summary = Summary(20, 20, {"оценка 5", "пригласи учителя"});
  expected.insert(expected.end(), summary.begin(), summary.end());
  EXPECT_EQ(log_, expected);
  for (const Box box : {Box::Text5, Box::Text6, Box::Text7, Box::Text9, Box::Text10, Box::Text11}) {
    EXPECT_EQ(view_.TextIn(box), "") << BoxName(box);
  }
  EXPECT_EQ(view_.TextIn(Box::Text1), "2");
}

// The grade counts right answers only: five right out of five is still a 2.
TEST_F(DrillTest, GradeCountsRightAnswersNotTheirShare) {
  struct Case {
    int asked, right;
    std::vector<std::string> grade_lines;
  };
  const Case cases[] = {
      {5, 5, {"оценка 2"}},
      {20, 7, {"оценка 3"}},
      {11, 11, {"оценка 4", "пригласи учителя"}},
      {20, 14, {"оценка 5", "пригласи учителя"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.asked));
    log_.clear();
    for (int question = 0; question < c.asked; ++question) {
      // 1/2 + 1/3 = 5/6; a wrong reply for the questions past the right ones.
      Question(1, 2, 1, 3, {"0", question < c.right ? "5" : "4", "6"});
    }
    std::vector<bool> answers(static_cast<std::size_t>(c.asked), true);
    answers.back() = c.asked == kQuestionsPerDrill;  // stop with No unless the drill ends itself
    Run(answers);
    const CallLog summary = Summary(c.asked, c.right, c.grade_lines);
    ASSERT_GE(log_.size(), summary.size());
    EXPECT_EQ(CallLog(log_.end() - std::ssize(summary), log_.end()), summary);
  }
}

TEST(GradeFor, ThresholdsAtSevenElevenAndFourteen) {
  struct Case {
    int right;
    const char* text;
    bool call_teacher;
  };
  const Case cases[] = {
      {0, "оценка 2", false},  {6, "оценка 2", false}, {7, "оценка 3", false},
      {10, "оценка 3", false}, {11, "оценка 4", true}, {13, "оценка 4", true},
      {14, "оценка 5", true},  {20, "оценка 5", true},
  };
  for (const Case& c : cases) {
    const Grade grade = GradeFor(c.right);
    EXPECT_EQ(grade.text, c.text) << c.right;
    EXPECT_EQ(grade.call_teacher, c.call_teacher) << c.right;
  }
}

}  // namespace
}  // namespace drill
