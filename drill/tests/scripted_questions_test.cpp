// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted questions: the list as the test-only program reads it, and the drill drawing
// exactly those questions, over again after the last.
#include "drill/scripted_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "drill/fraction.h"

namespace drill::testing {
namespace {

bool operator==(const Addends& a, const Addends& b) {
  return a.numerator1 == b.numerator1 && a.denominator1 == b.denominator1 &&
         a.numerator2 == b.numerator2 && a.denominator2 == b.denominator2;
}

TEST(ParseQuestions, ReadsQuestionsTheDrillCanDraw) {
  const auto questions = ParseQuestions("1/2+1/3;-5/10+4/9;2/4+-1/1");
  ASSERT_TRUE(questions.has_value());
  const std::vector<Addends> expected = {{1, 2, 1, 3}, {-5, 10, 4, 9}, {2, 4, -1, 1}};
  ASSERT_EQ(questions->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE((*questions)[i] == expected[i]);
}

TEST(ParseQuestions, RefusesWhatTheDrillCannotDrawAndMalformedLists) {
  for (const char* text :
       {"", "0/2+1/3", "5/2+1/3", "-6/2+1/3", "1/0+1/3", "1/11+1/3", "1/2+1/10", "1/2+1/0",
        "1/2+1/3;", ";1/2+1/3", "1/2-1/3", "1/2+1/3x", "1/2 + 1/3", "1/2"}) {
    EXPECT_FALSE(ParseQuestions(text).has_value()) << "«" << text << "»";
  }
}

TEST(ScriptedQuestions, EachQuestionDrawsItsAddendsAndTheListStartsAgain) {
  const std::vector<Addends> questions = {{1, 2, 1, 3}, {-5, 10, 4, 9}, {3, 1, -1, 7}};
  ScriptedQuestions generator(questions);
  for (int round = 0; round < 2; ++round) {
    for (const Addends& question : questions) {
      generator.ReseedFromClock();  // once per question, as the drill does
      const Problem drawn = DrawProblem(generator);
      EXPECT_TRUE((Addends{drawn.first.numerator, drawn.first.denominator, drawn.second.numerator,
                           drawn.second.denominator} == question))
          << "round " << round << ": " << drawn.first.numerator << "/" << drawn.first.denominator
          << " + " << drawn.second.numerator << "/" << drawn.second.denominator;
    }
  }
}

}  // namespace
}  // namespace drill::testing
