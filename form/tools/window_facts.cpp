// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the end-to-end suites need to know of the window, taken from its description and
// the drill, as JSON into the file named by its one argument: the controls, the client size and
// title, the texts of the dialogs and of what is printed, the prompt's layout, the print area's
// margin, and the places of the controls at every scale the window may take.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drill/drill.h"
#include "form/description.h"
#include "form/prompt_layout.h"
#include "form/scale.h"
#include "form/tools/json_text.h"

namespace {

using form::Action;
using form::ControlKind;

// A named function, so it can be handed to List as its formatter.
std::string Quoted(std::string_view text) { return tools::JsonQuoted(text); }

// Writes a JSON array. The comma test relies on the list starting as "[", so its size passes 1
// only after the first item.
template <typename Items, typename Format>
std::string List(const Items& items, Format format) {
  std::string list = "[";
  for (const auto& item : items) {
    if (list.size() > 1) list += ", ";
    list += format(item);
  }
  return list + "]";
}

std::string Texts(const std::vector<std::string_view>& texts) { return List(texts, Quoted); }

std::string Numbers(std::initializer_list<int> numbers) {
  return List(numbers, [](int number) { return std::to_string(number); });
}

// A place is written as [left, top, width, height]; a size (Pair below) is written as [width,
// height].
std::string Place(const form::Rect& rect) {
  return Numbers({rect.left, rect.top, rect.width, rect.height});
}

std::string Pair(const form::Size& size) { return Numbers({size.width, size.height}); }

std::string FontOf(const form::Font& font) {
  return "{\"pixels\": " + std::to_string(font.pixels) +
         ", \"bold\": " + (font.bold ? "true" : "false") + "}";
}

// A small lookup table searched in order, first match winning.
template <typename Enum>
using Names = std::initializer_list<std::pair<Enum, std::string_view>>;

const Names<ControlKind> kKindNames = {{ControlKind::kButton, "button"},
                                       {ControlKind::kBox, "box"},
                                       {ControlKind::kCaption, "caption"}};
const Names<Action> kActionNames = {
    {Action::kRunDrill, "run_drill"},
    {Action::kPrintRule, "print_rule"},
    {Action::kClearPrintArea, "clear_print_area"},
    {Action::kPrintAuthor, "print_author"},
    {Action::kPrintWebsite, "print_website"},
};

// An enumerator missing from the table gives an empty view, written as "" in the JSON.
template <typename Enum>
std::string_view NameOf(Enum value, const Names<Enum>& names) {
  for (const auto& [key, name] : names) {
    if (key == value) return name;
  }
  return "";
}

// Takes any fixed-size array of boxes, so one function serves both the addend boxes and the
// expected boxes.
template <std::size_t N>
std::string BoxNames(const std::array<drill::Box, N>& boxes) {
  return List(boxes, [](drill::Box box) { return Quoted(drill::BoxName(box)); });
}

// Controls in tab order; captions take no focus and so have no place in it.
std::string Controls() {
  // Tab order counts only boxes and buttons, in description order: the first of them gets 0, and
  // each caption gets null without using up a number. "box" is filled only for boxes and "action"
  // only for buttons, but "prints" is written for every control from its action.
  std::vector<std::string> controls;
  int tab_order = 0;
  for (const form::Control& control : form::Controls()) {
    const bool button = control.kind == ControlKind::kButton;
    const bool box = control.kind == ControlKind::kBox;
    controls.push_back(
        "{\"name\": " + Quoted(control.name) + ", \"kind\": " +
        Quoted(NameOf(control.kind, kKindNames)) + ", \"caption\": " + Quoted(control.caption) +
        ", \"accessible_name\": " + Quoted(control.accessible_name) + ", \"place\": " +
        Place(control.place) + ", \"font\": " + (control.font ? FontOf(*control.font) : "null") +
        ", \"tab_order\": " + (box || button ? std::to_string(tab_order++) : "null") +
        ", \"box\": " + (box ? Quoted(drill::BoxName(control.box)) : "null") +
        ", \"action\": " + (button ? Quoted(NameOf(control.action, kActionNames)) : "null") +
        ", \"prints\": " + Texts(form::LinesPrintedBy(control.action)) + "}");
  }
  // Each control starts on its own line, indented under the "controls" key.
  return List(controls, [](const std::string& text) { return "\n    " + text; });
}

std::string Prompts() {
  return List(drill::kPrompts, [](const drill::Prompt& prompt) {
    return "{\"title\": " + Quoted(prompt.title) + ", \"prompt\": " + Quoted(prompt.prompt) +
           ", \"box\": " + Quoted(drill::BoxName(prompt.box)) + "}";
  });
}

// What the summary prints after the counts, for every number of right answers.
std::string Grades() {
  // Indexed by the number of right answers, from 0 to kQuestionsPerDrill inclusive, so there is
  // one more entry than questions. The teacher line follows the grade's text only when the grade
  // asks for it.
  std::vector<std::string> grades;
  for (int right = 0; right <= drill::kQuestionsPerDrill; ++right) {
    const drill::Grade grade = drill::GradeFor(right);
    std::vector<std::string_view> lines = {grade.text};
    if (grade.call_teacher) lines.push_back(drill::kCallTeacher);
    grades.push_back(Texts(lines));
  }
  return List(grades, [](const std::string& text) { return "\n    " + text; });
}

// Every scale the window may take, in hundredths, with its client size, the controls' places and
// how far apart printed lines lie: a client size belongs to one scale only.
std::string Scales() {
  // Counting in integer hundredths keeps each step exact and ends exactly at 100. Adding 0.01 to a
  // double would drift. The "%.2f" text, at most "1.00", fits the eight-byte buffer.
  std::vector<std::string> scales;
  for (int hundredths = static_cast<int>(form::kSmallestScale * 100); hundredths <= 100;
       ++hundredths) {
    const double scale = hundredths / 100.0;
    char scale_text[8];
    std::snprintf(scale_text, sizeof scale_text, "%.2f", scale);
    // Places form a JSON object keyed by control name, so each name must be unique for a reader to
    // find every control.
    std::string places = "{";
    for (const form::Control& control : form::Controls()) {
      if (places.size() > 1) places += ", ";
      places += Quoted(control.name) + ": " + Place(form::Scaled(control.place, scale));
    }
    // The closing "}}" ends both the places object and this scale's object.
    scales.push_back("{\"scale\": " + std::string(scale_text) + ", \"client_size\": " +
                     Pair(form::Scaled(form::kClientSize, scale)) + ", \"print_line_pitch\": " +
                     std::to_string(form::ScaledPixels(form::kPrintLinePitch, scale)) +
                     ", \"places\": " + places + "}}");
  }
  return List(scales, [](const std::string& text) { return "\n    " + text; });
}

std::string PromptLayout() {
  const form::PromptLayout& layout = form::kPromptLayout;
  return "{\"dialog\": " + Pair(layout.dialog) + ", \"prompt\": " + Place(layout.prompt) +
         ", \"field\": " + Place(layout.field) + ", \"ok\": " + Place(layout.ok) +
         ", \"cancel\": " + Place(layout.cancel) + "}";
}

// Keys are written in a fixed order, and the text ends with a newline after the closing brace.
std::string Facts() {
  return "{\n  \"title\": " + Quoted(form::kWindowTitle) +
         ",\n  \"client_size\": " + Pair(form::kClientSize) +
         ",\n  \"window_font\": " + FontOf(form::kWindowFont) + ",\n  \"controls\": " + Controls() +
         ",\n  \"addend_boxes\": " + BoxNames(drill::kAddendBoxes) +
         ",\n  \"expected_boxes\": " + BoxNames(drill::kExpectedBoxes) +
         ",\n  \"prompts\": " + Prompts() +
         ",\n  \"go_on\": {\"title\": " + Quoted(drill::kGoOnTitle) +
         ", \"question\": " + Quoted(drill::kGoOnQuestion) + "}" +
         ",\n  \"verdicts\": {\"right\": " + Quoted(drill::kRightVerdict) +
         ", \"wrong\": " + Quoted(drill::kWrongVerdict) + "}" +
         ",\n  \"questions_per_drill\": " + std::to_string(drill::kQuestionsPerDrill) +
         ",\n  \"summary_labels\": " +
         Texts({drill::kQuestionsAskedLabel, drill::kRightAnswersLabel}) +
         ",\n  \"grades\": " + Grades() +
         ",\n  \"print_overhang\": " + std::to_string(form::kPrintOverhang) +
         ",\n  \"longest_reply\": " + std::to_string(form::kLongestReply) +
         ",\n  \"prompt_layout\": " + PromptLayout() +
         ",\n  \"frame_allowance\": " + Pair(form::kFrameAllowance) +
         ",\n  \"scales\": " + Scales() + "\n}\n";
}

}  // namespace

// Exits 2 on wrong usage and 1 when the file cannot be written.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: window_facts FILE.json\n";
    return 2;
  }
  // Binary mode keeps the "\n" line ends as written on every platform.
  std::ofstream file(argv[1], std::ios::binary);
  file << Facts();
  // Closing before the check makes a failed final flush show up in the stream state.
  file.close();
  if (!file) {
    std::cerr << "window_facts: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
