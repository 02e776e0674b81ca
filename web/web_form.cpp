// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_form.h"

#include <utility>

#include "form/spoken.h"

namespace web {
namespace {

// The blank left after an open line's text and between a label and its number.
constexpr std::string_view kGap = " ";

std::string_view NameOf(drill::Box box) { return form::ControlFor(box).name; }

}  // namespace

void WebForm::Press(std::size_t control_index) {
  const auto& controls = form::Controls();
  if (control_index >= controls.size()) return;
  const form::Control& control = controls[control_index];
  if (control.kind != form::ControlKind::kButton) return;
  const bool refused = DrillRunning();
  Act(control.action);
  if (!refused) Flush();
}

// The drill writes the second denominator last of a new question's addends.
void WebForm::SetBoxText(drill::Box box, const std::string& text) {
  page_.SetBoxText(NameOf(box), text);
  if (box == drill::Box::Text4) {
    Say(form::QuestionMessage(++questions_announced_, form::AddendsShownIn(*this)));
  }
}

std::string WebForm::GetBoxText(drill::Box box) const { return page_.GetBoxText(NameOf(box)); }

// A verdict is said with the right answer, which the expected boxes show by then.
void WebForm::PrintText(const std::string& text) {
  page_.Print(text + std::string(kGap));
  Say(form::SpokenPrintedText(text, *this));
}

void WebForm::PrintLine(const std::string& text) {
  page_.Print(text);
  page_.EndLine();
  Say(form::Sentence(text));
}

void WebForm::PrintLabelAndNumber(const std::string& label, int number) {
  const std::string line = label + std::string(kGap) + std::to_string(number);
  page_.Print(line);
  page_.EndLine();
  Say(form::Sentence(line));
}

void WebForm::EndLine() { page_.EndLine(); }

// Every prompt repeats the question in its description, which a screen reader reads after the
// prompt's title.
std::string WebForm::AskText(const std::string& prompt, const std::string& title) {
  Flush();
  return page_.AskText(prompt, title, form::QuestionDescription(form::AddendsShownIn(*this)));
}

bool WebForm::AskYesNo(const std::string& question, const std::string& title) {
  Flush();
  return page_.AskYesNo(question, title);
}

void WebForm::ClearPrintArea() {
  page_.ClearPrinted();
  Say(std::string(form::kClearedMessage));
}

void WebForm::RunDrill() {
  questions_announced_ = 0;
  drill::Drill(*this, generator_);
}

void WebForm::Say(std::string sentence) { pending_.push_back(std::move(sentence)); }

void WebForm::Flush() {
  if (pending_.empty()) return;
  std::string message;
  for (const std::string& sentence : pending_) {
    if (!message.empty()) message += ' ';
    message += sentence;
  }
  pending_.clear();
  page_.Announce(message);
}

}  // namespace web
