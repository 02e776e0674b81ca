// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in Russian words, as a speech synthesiser should read them, and the drill's messages.
#include "form/spoken.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace form {
namespace {

// One row: the addend's numerator and denominator, and the exact UTF-8 words expected for it.
struct FractionCase {
  int numerator, denominator;
  const char* words;
};

// A number in a test's name: «minus5» for -5.
std::string NameOf(std::string_view number) {
  // Test names may not contain '-'. Only a leading minus is turned into a word, so "-5" gives
  // "minus5" and "12" stays "12".
  return number.starts_with('-') ? "minus" + std::string(number.substr(1)) : std::string(number);
}

// «minus2_over_3» for -2/3.
std::string FractionName(const ::testing::TestParamInfo<FractionCase>& info) {
  // The name must be unique among the rows: -3/-4 becomes "minus3_over_minus4", so it cannot clash
  // with 3/4.
  return NameOf(std::to_string(info.param.numerator)) + "_over_" +
         NameOf(std::to_string(info.param.denominator));
}

class SpokenFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(SpokenFractionTest, ReadsAsARussianListenerExpects) {
  const FractionCase& c = GetParam();
  EXPECT_EQ(SpokenFraction(c.numerator, c.denominator), c.words);
}

// The rows cover single, teen and compound numerators and denominators, and denominator 1 read as
// a whole number. Rows beyond what the drill shows fall back to digits joined by «дробь». In -3/-4
// only the numerator's sign is said as «минус»; the denominator keeps its "-4".
INSTANTIATE_TEST_SUITE_P(
    Fractions, SpokenFractionTest,
    ::testing::Values(FractionCase{1, 2, "одна вторая"}, FractionCase{1, 3, "одна третья"},
                      FractionCase{2, 3, "две третьих"}, FractionCase{-2, 3, "минус две третьих"},
                      FractionCase{5, 6, "пять шестых"},
                      FractionCase{-5, 4, "минус пять четвёртых"},
                      FractionCase{3, 10, "три десятых"}, FractionCase{1, 7, "одна седьмая"},
                      FractionCase{11, 12, "одиннадцать двенадцатых"},
                      FractionCase{31, 36, "тридцать одна тридцать шестая"},
                      FractionCase{-41, 90, "минус сорок одна девяностая"},
                      FractionCase{22, 45, "двадцать две сорок пятых"},
                      FractionCase{1, 40, "одна сороковая"}, FractionCase{4, 1, "четыре"},
                      FractionCase{-1, 1, "минус один"}, FractionCase{-2, 1, "минус два"},
                      // Never shown by the drill: said in digits rather than wrongly.
                      FractionCase{150, 7, "150 дробь 7"}, FractionCase{3, 0, "3 дробь 0"},
                      FractionCase{-3, -4, "минус 3 дробь -4"},
                      FractionCase{1000000, 1, "1000000"}),
    FractionName);

// The fractional part is dropped (2.7 gives 2), text that is not a number gives 0, and 400 sevens
// are held at plus or minus one million instead of overflowing.
TEST(WholeNumberInTest, AnyTextGivesANumberHeldWithinAMillion) {
  EXPECT_EQ(WholeNumberIn("-3"), -3);
  EXPECT_EQ(WholeNumberIn("2.7"), 2);
  EXPECT_EQ(WholeNumberIn("abc"), 0);
  EXPECT_EQ(WholeNumberIn(std::string(400, '7')), 1'000'000);
  EXPECT_EQ(WholeNumberIn("-" + std::string(400, '7')), -1'000'000);
}

// The expected words show the braces list the whole part, the numerator and the denominator.
struct AnswerCase {
  drill::AnswerTexts answer;
  const char* words;
};

// «minus2_and_1_over_3» for -2 1/3, «0» for a zero sum's single box.
std::string AnswerName(const ::testing::TestParamInfo<AnswerCase>& info) {
  const drill::AnswerTexts& answer = info.param.answer;
  std::string name = NameOf(answer.whole);
  if (!answer.numerator.empty()) {
    name += "_and_" + NameOf(answer.numerator) + "_over_" + NameOf(answer.denominator);
  }
  return name;
}

class SpokenAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SpokenAnswerTest, ReadsTheMixedNumber) {
  EXPECT_EQ(SpokenAnswer(GetParam().answer), GetParam().words);
}

// A zero numerator over 1 is read as the whole alone. With a whole part of 0, only the signed
// fraction is read, as in {"0","-1","3"}. A nonzero whole takes «целая» or «целых» before the
// fraction.
INSTANTIATE_TEST_SUITE_P(
    Answers, SpokenAnswerTest,
    ::testing::Values(AnswerCase{{"0", "", ""}, "ноль"}, AnswerCase{{"1", "0", "1"}, "один"},
                      AnswerCase{{"-2", "0", "1"}, "минус два"},
                      AnswerCase{{"0", "-1", "3"}, "минус одна третья"},
                      AnswerCase{{"0", "31", "36"}, "тридцать одна тридцать шестая"},
                      AnswerCase{{"1", "1", "3"}, "одна целая одна третья"},
                      AnswerCase{{"-2", "1", "3"}, "минус две целых одна третья"},
                      AnswerCase{{"5", "2", "3"}, "пять целых две третьих"},
                      AnswerCase{{"-1", "1", "2"}, "минус одна целая одна вторая"}),
    AnswerName);

// The four numbers are the first numerator and denominator, then the second pair. When the addends
// sum to zero, a sentence saying no answer is needed is added; addends too large for words are
// still said in digits. Sentence adds a full stop only when the text lacks one, and leaves empty
// text empty.
TEST(SpokenMessagesTest, QuestionsVerdictsAndSentences) {
  EXPECT_EQ(QuestionMessage(3, {1, 2, -1, 3}), "Вопрос 3. одна вторая плюс минус одна третья.");
  EXPECT_EQ(QuestionMessage(1, {-1, 2, 1, 2}),
            "Вопрос 1. минус одна вторая плюс одна вторая. Сумма равна нулю, ответ вводить "
            "не нужно.");
  EXPECT_EQ(QuestionDescription({4, 1, 2, 3}), "четыре плюс две третьих.");
  EXPECT_EQ(QuestionMessage(2, {1'000'000, 1'000'000, -1'000'000, 1'000'000}),
            "Вопрос 2. 1000000 дробь 1000000 плюс минус 1000000 дробь 1000000. Сумма "
            "равна нулю, ответ вводить не нужно.");
  EXPECT_EQ(VerdictMessage(true, {"0", "5", "6"}), "Правильно, ответ пять шестых.");
  EXPECT_EQ(VerdictMessage(false, {"-2", "1", "3"}),
            "Неправильно, правильный ответ минус две целых одна третья.");
  EXPECT_EQ(Sentence("оценка 5"), "оценка 5.");
  EXPECT_EQ(Sentence("example.org."), "example.org.");
  EXPECT_EQ(Sentence(""), "");
}

// Boxes and nothing else: what a window shows, for the messages that read it.
class BoxesOnly : public drill::DrillView {
 public:
  // Indexed by the box's enum value, so every Box must be below kAllBoxes.size().
  void SetBoxText(drill::Box box, const std::string& text) override {
    texts_[static_cast<std::size_t>(box)] = text;
  }
  // Returns the empty string for a box never set, as the array starts with empty strings.
  std::string GetBoxText(drill::Box box) const override {
    return texts_[static_cast<std::size_t>(box)];
  }
  // The printing and asking members do nothing: the messages under test read only box texts.
  void PrintText(const std::string&) override {}
  void PrintLine(const std::string&) override {}
  void PrintLabelAndNumber(const std::string&, int) override {}
  void EndLine() override {}
  std::string AskText(const std::string&, const std::string&) override { return {}; }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }

 private:
  std::array<std::string, drill::kAllBoxes.size()> texts_;
};

// Text1–Text4 hold the addends 1/2 and -1/3, and Text5–Text7 the expected answer 0 1/6. The
// verdict is spoken from those boxes, and Text3 is read back as numerator2 = -1. Only the
// verdicts' exact spellings are recognised; lower-case «неправильно» just gains a full stop.
TEST(SpokenMessagesTest, APrintedVerdictIsSaidWithTheExpectedAnswerTheBoxesShow) {
  BoxesOnly view;
  view.SetBoxText(drill::Box::Text1, "1");
  view.SetBoxText(drill::Box::Text2, "2");
  view.SetBoxText(drill::Box::Text3, "-1");
  view.SetBoxText(drill::Box::Text4, "3");
  view.SetBoxText(drill::Box::Text5, "0");
  view.SetBoxText(drill::Box::Text6, "1");
  view.SetBoxText(drill::Box::Text7, "6");
  EXPECT_EQ(AddendsShownIn(view).numerator2, -1);
  EXPECT_EQ(SpokenPrintedText(drill::kRightVerdict, view), "Правильно, ответ одна шестая.");
  EXPECT_EQ(SpokenPrintedText(drill::kWrongVerdict, view),
            "Неправильно, правильный ответ одна шестая.");
  EXPECT_EQ(SpokenPrintedText("неправильно", view), "неправильно.") << "not a verdict's spelling";
}

}  // namespace
}  // namespace form
