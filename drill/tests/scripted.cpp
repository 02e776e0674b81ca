// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted.h"

#include <gtest/gtest.h>

namespace drill::testing {

// Appends to what is still scripted rather than replacing it, so a test can script replies in
// several steps; AskText takes them from the front.
void ScriptedView::ScriptReplies(const std::vector<std::string>& replies) {
  replies_.insert(replies_.end(), replies.begin(), replies.end());
}

void ScriptedView::ScriptAnswers(const std::vector<bool>& answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// Reads without logging; a box that was never set or typed into gives an empty string.
std::string ScriptedView::TextIn(drill::Box box) const {
  const auto found = boxes_.find(box);
  return found == boxes_.end() ? std::string() : found->second;
}

// The log entry is written before the box changes and holds the box's BoxName and the text in «».
void ScriptedView::SetBoxText(drill::Box box, const std::string& text) {
  log_.push_back("Set " + std::string(BoxName(box)) + " «" + text + "»");
  boxes_[box] = text;
}

// Not logged: when and in which order the drill reads its boxes shows nowhere.
std::string ScriptedView::GetBoxText(drill::Box box) const { return TextIn(box); }

void ScriptedView::PrintText(const std::string& text) {
  log_.push_back("PrintText «" + text + "»");
}

void ScriptedView::PrintLine(const std::string& text) {
  log_.push_back("PrintLine «" + text + "»");
}

void ScriptedView::PrintLabelAndNumber(const std::string& label, int number) {
  log_.push_back("PrintLabelAndNumber «" + label + "» " + std::to_string(number));
}

void ScriptedView::EndLine() { log_.push_back("EndLine"); }

// The ask is logged even when the script is used up, so the log shows the extra question; the test
// is marked failed, but the drill goes on with an empty reply instead of stopping.
std::string ScriptedView::AskText(const std::string& prompt, const std::string& title) {
  log_.push_back("AskText «" + prompt + "» «" + title + "»");
  if (replies_.empty()) {
    ADD_FAILURE() << "the drill asked for more replies than scripted";
    return {};
  }
  std::string reply = replies_.front();
  replies_.pop_front();
  return reply;
}

// As with AskText, a question past the script is logged, fails the test and is answered with
// false.
bool ScriptedView::AskYesNo(const std::string& question, const std::string& title) {
  log_.push_back("AskYesNo «" + question + "» «" + title + "»");
  if (answers_.empty()) {
    ADD_FAILURE() << "the drill asked more yes/no questions than scripted";
    return false;
  }
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// Values come out in the scripted order and are not logged; only ReseedFromClock writes to the
// shared log. Past the script the test fails, and 0.5 is returned so the drill can go on.
double ScriptedRandom::Next() {
  if (values_.empty()) {
    ADD_FAILURE() << "the drill drew more values than scripted";
    return 0.5;
  }
  const double value = values_.front();
  values_.pop_front();
  return value;
}

}  // namespace drill::testing
