// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles: a view that records every call but its reads and answers from a script, and a
// generator that returns chosen values. Both write into one call log, so a test sees the whole
// drill as the pupil meets it.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "drill/drill.h"
#include "drill/random_source.h"
#include "drill/tests/draws_for.h"

namespace drill::testing {

using CallLog = std::vector<std::string>;

class ScriptedView final : public DrillView {
 public:
  explicit ScriptedView(CallLog& log) : log_(log) {}

  // Replies to AskText and answers to AskYesNo, taken in order. A test fails when the drill
  // asks more than the script holds.
  void ScriptReplies(const std::vector<std::string>& replies);
  void ScriptAnswers(const std::vector<bool>& answers);
  // Puts text into a box as a pupil typing by hand would, without a log entry.
  void TypeIntoBox(drill::Box box, const std::string& text) { boxes_[box] = text; }
  std::string TextIn(drill::Box box) const;
  bool ScriptUsedUp() const { return replies_.empty() && answers_.empty(); }

  void SetBoxText(drill::Box box, const std::string& text) override;
  std::string GetBoxText(drill::Box box) const override;
  void PrintText(const std::string& text) override;
  void PrintLine(const std::string& text) override;
  void PrintLabelAndNumber(const std::string& label, int number) override;
  void EndLine() override;
  std::string AskText(const std::string& prompt, const std::string& title) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;

 private:
  CallLog& log_;
  std::map<drill::Box, std::string> boxes_;
  std::deque<std::string> replies_;
  std::deque<bool> answers_;
};

class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(CallLog& log, std::vector<double> values = {})
      : log_(log), values_(values.begin(), values.end()) {}

  void Append(const std::vector<double>& values) {
    values_.insert(values_.end(), values.begin(), values.end());
  }
  bool ScriptUsedUp() const { return values_.empty(); }

  double Next() override;
  void ReseedFromClock() override { log_.push_back("Reseed"); }

 private:
  CallLog& log_;
  std::deque<double> values_;
};

}  // namespace drill::testing
