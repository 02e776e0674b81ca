// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every text that the page shows, so that its fonts are cut to their letters: the window's
// captions and printed lines, the drill's prompts and verdicts, the dialogs' buttons, and the
// printable ASCII that numbers and a pupil's typing need.
#include <fstream>
#include <iostream>
#include <string_view>

#include "drill/drill.h"
#include "form/description.h"
#include "web/web_form.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: page_texts OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  const auto write = [&out](std::string_view text) { out << text << '\n'; };
  write(form::kWindowTitle);
  for (const form::Control& control : form::Controls()) write(control.caption);
  for (const form::Action action :
       {form::Action::kPrintRule, form::Action::kPrintAuthor, form::Action::kPrintWebsite}) {
    for (const std::string_view line : form::LinesPrintedBy(action)) write(line);
  }
  for (const drill::Prompt& prompt : drill::kPrompts) {
    write(prompt.prompt);
    write(prompt.title);
  }
  for (const std::string_view text :
       {drill::kGoOnQuestion, drill::kGoOnTitle, drill::kRightVerdict, drill::kWrongVerdict,
        drill::kQuestionsAskedLabel, drill::kRightAnswersLabel, drill::kCallTeacher}) {
    write(text);
  }
  for (int correct = 0; correct <= drill::kQuestionsPerDrill; ++correct) {
    write(drill::GradeFor(correct).text);
  }
  for (const std::string_view text :
       {web::kOkText, web::kCancelText, web::kYesText, web::kNoText}) {
    write(text);
  }
  for (char c = ' '; c <= '~'; ++c) out << c;
  out << '\n';
  return out ? 0 : 1;
}
