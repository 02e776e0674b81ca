// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"

#include "drill/fraction.h"
#include "drill/number_text.h"

namespace drill {
namespace {

// Emptied after every question that the pupil goes on from, in this order.
constexpr Box kAnswerBoxes[] = {Box::Text9, Box::Text10, Box::Text11,
                                Box::Text5, Box::Text6,  Box::Text7};

double NumberIn(const DrillView& view, Box box) { return NumberFromText(view.GetBoxText(box)); }

void ShowNumber(DrillView& view, Box box, int number) {
  view.SetBoxText(box, TextFromNumber(number));
}

void ShowAddends(DrillView& view, const Problem& problem) {
  const Fraction first = ReduceFraction(problem.first);
  const Fraction second = ReduceFraction(problem.second);
  const auto [p1, q1, p2, q2] = kAddendBoxes;
  ShowNumber(view, p1, first.numerator);
  ShowNumber(view, q1, first.denominator);
  ShowNumber(view, p2, second.numerator);
  ShowNumber(view, q2, second.denominator);
}

// The addends as the boxes hold them; the drill itself wrote them there as small whole numbers.
AnswerTexts ExpectedAnswerFromAddendBoxes(const DrillView& view) {
  const int p1 = static_cast<int>(NumberIn(view, Box::Text1));
  const int p2 = static_cast<int>(NumberIn(view, Box::Text3));
  const int q1 = static_cast<int>(NumberIn(view, Box::Text2));
  const int q2 = static_cast<int>(NumberIn(view, Box::Text4));
  return ExpectedAnswerFor(p1, q1, p2, q2);
}

void AskForAnswer(DrillView& view) {
  for (const Prompt& prompt : kPrompts) {
    const std::string reply = view.AskText(std::string(prompt.prompt), std::string(prompt.title));
    view.SetBoxText(prompt.box, TextFromNumber(NumberFromText(reply)));
  }
}

// All six boxes are read before they are compared: the values of their texts decide.
bool AnswerIsRight(const DrillView& view) {
  const double expected[] = {NumberIn(view, Box::Text5), NumberIn(view, Box::Text6),
                             NumberIn(view, Box::Text7)};
  const double replied[] = {NumberIn(view, Box::Text9), NumberIn(view, Box::Text10),
                            NumberIn(view, Box::Text11)};
  return expected[0] == replied[0] && expected[1] == replied[1] && expected[2] == replied[2];
}

// Asks, shows and judges one question; true when the answer is right.
bool PoseQuestion(DrillView& view, RandomSource& generator) {
  generator.ReseedFromClock();
  ShowAddends(view, DrawProblem(generator));

  const AnswerTexts expected = ExpectedAnswerFromAddendBoxes(view);
  if (expected.numerator.empty()) {
    // Only a zero sum has an empty numerator. It asks nothing, so it can only be answered right:
    // the pupil's boxes are emptied, as going on from a question empties them, rather than
    // judged with whatever an earlier drill or the pupil's hand left there. Empty reads as 0.
    for (const Prompt& prompt : kPrompts) view.SetBoxText(prompt.box, "");
    view.SetBoxText(Box::Text5, expected.whole);
    view.SetBoxText(Box::Text6, expected.numerator);
    view.SetBoxText(Box::Text7, expected.denominator);
  } else {
    AskForAnswer(view);
    view.SetBoxText(Box::Text6, expected.numerator);
    view.SetBoxText(Box::Text5, expected.whole);
    view.SetBoxText(Box::Text7, expected.denominator);
  }
  return AnswerIsRight(view);
}

void PrintSummary(DrillView& view, const Tally& tally) {
  view.PrintLabelAndNumber(std::string(kQuestionsAskedLabel), tally.questions_asked);
  view.PrintLabelAndNumber(std::string(kRightAnswersLabel), tally.correct_answers);
  const Grade grade = GradeFor(tally.correct_answers);
  view.PrintLine(grade.text);
  if (grade.call_teacher) view.PrintLine(std::string(kCallTeacher));
}

}  // namespace

std::string_view BoxName(Box box) {
  switch (box) {
    case Box::Text1:
      return "Text1";
    case Box::Text2:
      return "Text2";
    case Box::Text3:
      return "Text3";
    case Box::Text4:
      return "Text4";
    case Box::Text5:
      return "Text5";
    case Box::Text6:
      return "Text6";
    case Box::Text7:
      return "Text7";
    case Box::Text9:
      return "Text9";
    case Box::Text10:
      return "Text10";
    case Box::Text11:
      return "Text11";
  }
  return "";
}

Grade GradeFor(int correct_answers) {
  if (correct_answers < 7) return {"оценка 2", false};
  if (correct_answers < 11) return {"оценка 3", false};
  if (correct_answers < 14) return {"оценка 4", true};
  return {"оценка 5", true};
}

void Drill(DrillView& view, RandomSource& generator) {
  Tally tally;
  while (tally.questions_asked < kQuestionsPerDrill) {
    ++tally.questions_asked;
    if (PoseQuestion(view, generator)) {
      ++tally.correct_answers;
      view.PrintText(std::string(kRightVerdict));
    } else {
      view.PrintText(std::string(kWrongVerdict));
    }
    // The verdict's line stays open: after No the summary continues it.
    if (!view.AskYesNo(std::string(kGoOnQuestion), std::string(kGoOnTitle))) break;
    for (const Box box : kAnswerBoxes) view.SetBoxText(box, "");
    view.EndLine();
  }
  PrintSummary(view, tally);
}

}  // namespace drill
