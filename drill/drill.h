// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// One drill of up to twenty questions, and the window operations it needs (DrillView).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "drill/random_source.h"

namespace drill {

// The ten number boxes of the window; there is no Text8.
enum class Box { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text9, Text10, Text11 };

inline constexpr std::array<Box, 10> kAllBoxes = {Box::Text1,  Box::Text2, Box::Text3, Box::Text4,
                                                  Box::Text5,  Box::Text6, Box::Text7, Box::Text9,
                                                  Box::Text10, Box::Text11};

// "Text1" … "Text11".
std::string_view BoxName(Box box);

// Everything the drill shows or asks goes through these operations.
class DrillView {
 public:
  virtual ~DrillView() = default;
  virtual void SetBoxText(Box box, const std::string& text) = 0;
  virtual std::string GetBoxText(Box box) const = 0;
  // Prints at the print position and leaves the line open.
  virtual void PrintText(const std::string& text) = 0;
  // Prints at the print position and ends the line.
  virtual void PrintLine(const std::string& text) = 0;
  // Prints the label, then the number in decimal digits, and ends the line.
  virtual void PrintLabelAndNumber(const std::string& label, int number) = 0;
  virtual void EndLine() = 0;
  // A modal prompt; the typed text on OK, the empty text on Cancel, Escape or closing.
  virtual std::string AskText(const std::string& prompt, const std::string& title) = 0;
  // A modal question with Yes and No only; true for Yes.
  virtual bool AskYesNo(const std::string& question, const std::string& title) = 0;
};

struct Tally {
  int questions_asked = 0;
  int correct_answers = 0;
};

struct Grade {
  std::string text;
  bool call_teacher = false;
};

inline constexpr int kQuestionsPerDrill = 20;

// The boxes that show a question's addends: the first numerator and denominator, then the
// second's.
inline constexpr std::array<Box, 4> kAddendBoxes = {Box::Text1, Box::Text2, Box::Text3, Box::Text4};
// The boxes that show the right answer: whole part, numerator, denominator.
inline constexpr std::array<Box, 3> kExpectedBoxes = {Box::Text5, Box::Text6, Box::Text7};

// One of the pupil's three replies: the prompt's text, its title, and the box that shows it.
struct Prompt {
  std::string_view prompt;
  std::string_view title;
  Box box;
};
// In the order they are asked.
inline constexpr std::array<Prompt, 3> kPrompts = {{
    {"введите целую часть", "целая часть", Box::Text9},
    {"введите числитель", "числитель", Box::Text10},
    {"введите знаменатель", "знаменатель", Box::Text11},
}};

// Asked after every verdict; Yes goes on to the next question.
inline constexpr std::string_view kGoOnQuestion = "продолжить?";
inline constexpr std::string_view kGoOnTitle = "далее";

// The verdicts, printed on the line of their question; the wrong ones stand indented.
inline constexpr std::string_view kRightVerdict = "правильно";
inline constexpr std::string_view kWrongVerdict = "         неправильно";

// The summary's lines: each label is followed by its number.
inline constexpr std::string_view kQuestionsAskedLabel = "количество заданных вопросов";
inline constexpr std::string_view kRightAnswersLabel = "количество правильных ответов";
// Printed below the grade when it is a 4 or a 5.
inline constexpr std::string_view kCallTeacher = "пригласи учителя";

// The grade counts right answers alone, whatever the number of questions asked.
Grade GradeFor(int correct_answers);

// Runs one whole drill: questions until the pupil stops or the twentieth is answered, then the
// tally and the grade.
void Drill(DrillView& view, RandomSource& generator);

}  // namespace drill
