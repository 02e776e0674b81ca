// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program for the end-to-end tests only: it asks the questions that
// FRACTION_DRILL_QUESTIONS lists ("1/2+1/3;-2/3+1/3"), in order and over again, instead of
// drawing them from the clock. The shipped program has no such hook.
#include <windows.h>

#include <cstdlib>

#include "drill/scripted_questions.h"
#include "win32/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show) {
  const char* listed = std::getenv("FRACTION_DRILL_QUESTIONS");
  const auto questions = drill::testing::ParseQuestions(listed == nullptr ? "" : listed);
  if (!questions) return 2;  // no console to say why: the suite that starts it knows the list
  drill::testing::ScriptedQuestions generator(*questions);
  winquiz::Form1 form(instance, generator);
  return form.Run(show);
}
