// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/spoken.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "drill/number_text.h"

namespace form {
namespace {

// Chooses the forms of one and two, the only digits whose words differ by gender; a fraction's
// numerator and the count of wholes take the feminine.
enum class Gender { kMasculine, kFeminine };

constexpr std::array<std::string_view, 10> kUnits = {"ноль", "один",  "два",  "три",    "четыре",
                                                     "пять", "шесть", "семь", "восемь", "девять"};
// Indexed by n − 10 for 10 to 19, which have no tens-and-units form.
constexpr std::array<std::string_view, 10> kTeens = {
    "десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
    "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
// Indexed by the tens digit; the two empty entries are never read, because Cardinal and Ordinal
// answer every n below 20 before reaching this table.
constexpr std::array<std::string_view, 10> kTens = {
    "",          "",           "двадцать",  "тридцать",    "сорок",
    "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
// Ordinals, feminine nominative: the denominator of «одна третья».
constexpr std::array<std::string_view, 10> kUnitOrdinals = {
    "",      "первая", "вторая",  "третья",  "четвёртая",
    "пятая", "шестая", "седьмая", "восьмая", "девятая"};
constexpr std::array<std::string_view, 10> kTeenOrdinals = {
    "десятая",     "одиннадцатая", "двенадцатая", "тринадцатая",   "четырнадцатая",
    "пятнадцатая", "шестнадцатая", "семнадцатая", "восемнадцатая", "девятнадцатая"};
// Read only for whole tens from 20 up; a number such as 23 joins the cardinal tens word to the
// unit ordinal instead.
constexpr std::array<std::string_view, 10> kTenOrdinals = {"",
                                                           "",
                                                           "двадцатая",
                                                           "тридцатая",
                                                           "сороковая",
                                                           "пятидесятая",
                                                           "шестидесятая",
                                                           "семидесятая",
                                                           "восьмидесятая",
                                                           "девяностая"};

// Numbers the drill never shows in words stay in digits.
constexpr int kLargestInWords = 99;

// True for 1, 21 or 101, whose following word agrees in the singular, but false for 11 and 111,
// since 111 % 100 is 11.
bool EndsInOne(int n) { return n % 10 == 1 && n % 100 != 11; }

std::string WithSign(bool negative, std::string words) {
  return negative ? "минус " + words : words;
}

// `unit` must be a single digit, 0 to 9, since it indexes kUnits.
std::string UnitWord(int unit, Gender gender) {
  if (gender == Gender::kFeminine && unit == 1) return "одна";
  if (gender == Gender::kFeminine && unit == 2) return "две";
  return std::string(kUnits[static_cast<std::size_t>(unit)]);
}

// 0 to 99 in words, otherwise in digits.
std::string Cardinal(int n, Gender gender) {
  // Numbers outside 0 to 99 stay in digits: 150 gives "150".
  if (n < 0 || n > kLargestInWords) return std::to_string(n);
  if (n < 10) return UnitWord(n, gender);
  if (n < 20) return std::string(kTeens[static_cast<std::size_t>(n - 10)]);
  std::string words(kTens[static_cast<std::size_t>(n / 10)]);
  // For example, 42 feminine gives «сорок две».
  if (n % 10 != 0) words.append(" ").append(UnitWord(n % 10, gender));
  return words;
}

// «третья», or «третьих» after a numerator that does not end in one.
std::string OrdinalWord(std::string_view nominative, bool plural) {
  if (!plural) return std::string(nominative);
  // «третья» becomes «третьих»; every other ordinal ends in «ая»: «пятая», «пятых».
  if (nominative.ends_with("ья")) {
    return std::string(nominative.substr(0, nominative.size() - std::string_view("я").size())) +
           "их";
  }
  return std::string(nominative.substr(0, nominative.size() - std::string_view("ая").size())) +
         "ых";
}

// 2 to 99 as the denominator of a fraction.
std::string Ordinal(int n, bool plural) {
  // n is 2 to 99 here because UnsignedFraction checks the bounds, so the empty entry at index 0 is
  // never read.
  if (n < 10) return OrdinalWord(kUnitOrdinals[static_cast<std::size_t>(n)], plural);
  if (n < 20) return OrdinalWord(kTeenOrdinals[static_cast<std::size_t>(n - 10)], plural);
  if (n % 10 == 0) return OrdinalWord(kTenOrdinals[static_cast<std::size_t>(n / 10)], plural);
  // For example, 23 in the plural gives «двадцать третьих».
  return std::string(kTens[static_cast<std::size_t>(n / 10)]) + " " +
         OrdinalWord(kUnitOrdinals[static_cast<std::size_t>(n % 10)], plural);
}

// A fraction without its sign; one that cannot be said in words is said in digits.
std::string UnsignedFraction(int numerator, int denominator) {
  // Callers pass the numerator's magnitude, so only large numerators or denominators outside 2 to
  // 99 take this branch: 3/150 gives «3 дробь 150».
  if (numerator > kLargestInWords || denominator < 2 || denominator > kLargestInWords) {
    return std::to_string(numerator) + " дробь " + std::to_string(denominator);
  }
  // For example, 2/3 gives «две третьих», while 21/5 gives «двадцать одна пятая», because 21 ends
  // in one.
  return Cardinal(numerator, Gender::kFeminine) + " " + Ordinal(denominator, !EndsInOne(numerator));
}

constexpr double kLargestWholeNumber = 1'000'000;

}  // namespace

int WholeNumberIn(std::string_view text) {
  const double number = drill::NumberFromText(text);
  // The clamp keeps the cast within int's range, so a text reading 2.5e9 gives 1000000; the cast
  // then drops any fraction toward zero, so 2.7 gives 2.
  return static_cast<int>(std::clamp(number, -kLargestWholeNumber, kLargestWholeNumber));
}

// Reads the addend boxes Text1 to Text4, in that order, as whole numbers.
Addends AddendsShownIn(const drill::DrillView& view) {
  const auto number_in = [&view](drill::Box box) { return WholeNumberIn(view.GetBoxText(box)); };
  return {number_in(drill::Box::Text1), number_in(drill::Box::Text2), number_in(drill::Box::Text3),
          number_in(drill::Box::Text4)};
}

// Reads the expected boxes Text5 to Text7 as texts; SpokenAnswer turns them into numbers.
drill::AnswerTexts ExpectedShownIn(const drill::DrillView& view) {
  return {view.GetBoxText(drill::Box::Text5), view.GetBoxText(drill::Box::Text6),
          view.GetBoxText(drill::Box::Text7)};
}

std::string SpokenPrintedText(std::string_view text, const drill::DrillView& view) {
  // Only the two exact verdict texts are spoken with the answer; any other text is spoken as a
  // plain sentence.
  const bool right = text == drill::kRightVerdict;
  if (right || text == drill::kWrongVerdict) return VerdictMessage(right, ExpectedShownIn(view));
  return Sentence(text);
}

std::string SpokenFraction(int numerator, int denominator) {
  const int magnitude = std::abs(numerator);
  // A denominator of 1 is spoken as a whole number: −3/1 gives «минус три».
  if (denominator == 1) return WithSign(numerator < 0, Cardinal(magnitude, Gender::kMasculine));
  return WithSign(numerator < 0, UnsignedFraction(magnitude, denominator));
}

std::string SpokenAnswer(const drill::AnswerTexts& answer) {
  const int whole = WholeNumberIn(answer.whole);
  const int numerator = WholeNumberIn(answer.numerator);
  const int denominator = WholeNumberIn(answer.denominator);
  // A zero numerator leaves only the whole part, which is «ноль» when the whole part is zero as
  // well.
  if (numerator == 0) return WithSign(whole < 0, Cardinal(std::abs(whole), Gender::kMasculine));
  if (whole == 0) return SpokenFraction(numerator, denominator);
  const int whole_magnitude = std::abs(whole);
  // For example, a whole part of 1 with 3/4 gives «одна целая три четвёртых», and a whole part of
  // 2 gives «две целых …».
  const std::string wholes = Cardinal(whole_magnitude, Gender::kFeminine) +
                             (EndsInOne(whole_magnitude) ? " целая " : " целых ");
  // The spoken sign comes from the whole part alone; the numerator's own sign is dropped.
  return WithSign(whole < 0, wholes + UnsignedFraction(std::abs(numerator), denominator));
}

std::string QuestionDescription(const Addends& addends) {
  return SpokenFraction(addends.numerator1, addends.denominator1) + " плюс " +
         SpokenFraction(addends.numerator2, addends.denominator2) + ".";
}

std::string QuestionMessage(int number, const Addends& addends) {
  std::string message = "Вопрос " + std::to_string(number) + ". " + QuestionDescription(addends);
  // Any text in the boxes gives numbers up to a million, whose products need 64 bits.
  const auto product = [](int a, int b) { return static_cast<long long>(a) * b; };
  // The sum is zero exactly when n1·d2 + n2·d1 is zero: 1/2 + (−2)/4 gives 4 − 4 = 0. The test
  // uses no division, so a zero denominator cannot fault it.
  const bool zero_sum = product(addends.numerator1, addends.denominator2) +
                            product(addends.numerator2, addends.denominator1) ==
                        0;
  if (zero_sum) message += " Сумма равна нулю, ответ вводить не нужно.";
  return message;
}

std::string VerdictMessage(bool right, const drill::AnswerTexts& expected) {
  return (right ? "Правильно, ответ " : "Неправильно, правильный ответ ") + SpokenAnswer(expected) +
         ".";
}

std::string Sentence(std::string_view text) {
  std::string sentence(text);
  // Adds a full stop only when the text lacks one; an empty text stays empty.
  if (!sentence.empty() && !sentence.ends_with('.')) sentence += '.';
  return sentence;
}

}  // namespace form
