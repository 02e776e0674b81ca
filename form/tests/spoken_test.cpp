// Numbers in Russian words, as a speech synthesiser should read them, and the drill's messages.
#include "form/spoken.h"

#include <gtest/gtest.h>

#include <string>

namespace form {
namespace {

struct FractionCase {
  int numerator, denominator;
  const char* words;
};

class SpokenFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(SpokenFractionTest, ReadsAsARussianListenerExpects) {
  const FractionCase& c = GetParam();
  EXPECT_EQ(SpokenFraction(c.numerator, c.denominator), c.words);
}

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
                      FractionCase{1000000, 1, "1000000"}));

TEST(WholeNumberInTest, AnyTextGivesANumberHeldWithinAMillion) {
  EXPECT_EQ(WholeNumberIn("-3"), -3);
  EXPECT_EQ(WholeNumberIn("2.7"), 2);
  EXPECT_EQ(WholeNumberIn("abc"), 0);
  EXPECT_EQ(WholeNumberIn(std::string(400, '7')), 1'000'000);
  EXPECT_EQ(WholeNumberIn("-" + std::string(400, '7')), -1'000'000);
}

struct AnswerCase {
  drill::AnswerTexts answer;
  const char* words;
};

class SpokenAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SpokenAnswerTest, ReadsTheMixedNumber) {
  EXPECT_EQ(SpokenAnswer(GetParam().answer), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SpokenAnswerTest,
    ::testing::Values(AnswerCase{{"0", "", ""}, "ноль"}, AnswerCase{{"1", "0", "1"}, "один"},
                      AnswerCase{{"-2", "0", "1"}, "минус два"},
                      AnswerCase{{"0", "-1", "3"}, "минус одна третья"},
                      AnswerCase{{"0", "31", "36"}, "тридцать одна тридцать шестая"},
                      AnswerCase{{"1", "1", "3"}, "одна целая одна третья"},
                      AnswerCase{{"-2", "1", "3"}, "минус две целых одна третья"},
                      AnswerCase{{"5", "2", "3"}, "пять целых две третьих"},
                      AnswerCase{{"-1", "1", "2"}, "минус одна целая одна вторая"}));

TEST(SpokenMessagesTest, QuestionsVerdictsAndSentences) {
  EXPECT_EQ(QuestionMessage(3, {1, 2, -1, 3}),
            "Вопрос 3. Сложи: одна вторая плюс минус одна третья.");
  EXPECT_EQ(QuestionMessage(1, {-1, 2, 1, 2}),
            "Вопрос 1. Сложи: минус одна вторая плюс одна вторая. Сумма равна нулю, ответ вводить "
            "не нужно.");
  EXPECT_EQ(QuestionDescription({4, 1, 2, 3}), "Сложи: четыре плюс две третьих.");
  EXPECT_EQ(VerdictMessage(true, {"0", "5", "6"}), "Правильно. Ответ: пять шестых.");
  EXPECT_EQ(VerdictMessage(false, {"-2", "1", "3"}),
            "Неправильно. Правильный ответ: минус две целых одна третья.");
  EXPECT_EQ(Sentence("оценка 5"), "оценка 5.");
  EXPECT_EQ(Sentence("example.org."), "example.org.");
  EXPECT_EQ(Sentence(""), "");
}

}  // namespace
}  // namespace form
