// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for the drill: questions, verdicts and answers with their numbers in
// Russian words, since a speech synthesiser reads «-1/3» as «один слэш три».
#pragma once

#include <string>
#include <string_view>

#include "drill/drill.h"
#include "drill/fraction.h"

namespace form {

// The four numbers of a question as its boxes hold them: p1/q1 + p2/q2.
struct Addends {
  int numerator1 = 0;
  int denominator1 = 1;
  int numerator2 = 0;
  int denominator2 = 1;
};

// The whole number that a box's text reads as, held within ±1 000 000 (the drill's own numbers
// are far smaller), so that any text gives a number that the words below can take.
int WholeNumberIn(std::string_view text);

// What the window's boxes show: the question's addends, and the expected answer.
Addends AddendsShownIn(const drill::DrillView& view);
drill::AnswerTexts ExpectedShownIn(const drill::DrillView& view);

// A fraction in words: «одна третья», «минус две третьих», «тридцать одна тридцать шестая»; over
// 1, a whole number: «четыре», «минус один». Numbers beyond 99, which the drill never shows,
// stay in digits.
std::string SpokenFraction(int numerator, int denominator);

// The expected answer in words: «ноль», «два», «минус одна третья», «одна целая одна третья»,
// «минус две целых одна третья».
std::string SpokenAnswer(const drill::AnswerTexts& answer);

// «одна вторая плюс минус одна третья.» No colons and no dashes, which a screen reader speaks
// as words at its usual punctuation level.
std::string QuestionDescription(const Addends& addends);

// «Вопрос 3. одна вторая плюс минус одна третья.», and for a zero sum that nothing is to be
// typed.
std::string QuestionMessage(int number, const Addends& addends);

// «Правильно, ответ пять шестых.» or «Неправильно, правильный ответ пять шестых.»
std::string VerdictMessage(bool right, const drill::AnswerTexts& expected);

// What is said of a text the drill prints on an open line: a verdict with the expected answer
// that the view's boxes show, any other text as a sentence.
std::string SpokenPrintedText(std::string_view text, const drill::DrillView& view);

// Said when the print area is cleared.
inline constexpr std::string_view kClearedMessage = "экран очищен.";

// The text as one sentence: a full stop added unless it ends in one already.
std::string Sentence(std::string_view text);

}  // namespace form
