// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program for the end-to-end tests only: it asks the questions that FRACTION_DRILL_QUESTIONS
// lists ("1/2+1/3;-2/3+1/3"), in order and over again, instead of drawing them from the clock,
// so that a suite states its questions and their answers. The shipped program has no such hook.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "drill/scripted_questions.h"
#include "window/desktop.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
  const char* listed = std::getenv("FRACTION_DRILL_QUESTIONS");
  const auto questions = drill::testing::ParseQuestions(listed == nullptr ? "" : listed);
  if (!questions) {
    std::cerr << "FRACTION_DRILL_QUESTIONS holds no list of questions such as "
                 "\"1/2+1/3;-2/3+1/3\"\n";
    return 2;
  }
  drill::testing::ScriptedQuestions generator(*questions);
  quiz::PrepareForDesktop();
  QApplication application(argc, argv);
  quiz::Form1 form(generator, quiz::Form1::FittedToScreen{});
  form.show();
  return QApplication::exec();
}
