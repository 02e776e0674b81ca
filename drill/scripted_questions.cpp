// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/scripted_questions.h"

#include <charconv>

#include "drill/tests/draws_for.h"

namespace drill::testing {
namespace {

// Reads a whole number at the front of the text and drops it; nothing if none is there.
std::optional<int> TakeNumber(std::string_view& text) {
  // std::from_chars reads an optional '-' but no '+' and no leading blanks; on failure the text is
  // left as it was, and on success only the digits read are dropped, so "-2/3" gives -2 and leaves
  // "/3".
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return number;
}

bool Take(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

// The grammar is exactly p1/q1+p2/q2 with no blanks. The '-' of a negative addend is read by
// TakeNumber, so "1/2+-1/3" parses, and anything left over after q2 rejects the question.
std::optional<Addends> ParseQuestion(std::string_view text) {
  const auto p1 = TakeNumber(text);
  if (!p1 || !Take(text, '/')) return std::nullopt;
  const auto q1 = TakeNumber(text);
  if (!q1 || !Take(text, '+')) return std::nullopt;
  const auto p2 = TakeNumber(text);
  if (!p2 || !Take(text, '/')) return std::nullopt;
  const auto q2 = TakeNumber(text);
  if (!q2 || !text.empty()) return std::nullopt;
  // DrawsFor reaches every numerator but 0 and the 5 that only a draw of exactly 0 gives.
  const auto drawable = [](int p) { return p >= -5 && p <= 4 && p != 0; };
  // These are the ranges DrawProblem can produce. Rejecting anything else keeps DrawsFor from
  // being asked for values whose midpoints would lie outside [0, 1).
  if (!drawable(*p1) || !drawable(*p2) || *q1 < 1 || *q1 > 10 || *q2 < 1 || *q2 > 9) {
    return std::nullopt;
  }
  return Addends{*p1, *q1, *p2, *q2};
}

}  // namespace

ScriptedQuestions::ScriptedQuestions(const std::vector<Addends>& questions) {
  for (const Addends& a : questions) {
    draws_.push_back(DrawsFor(a.numerator1, a.denominator1, a.numerator2, a.denominator2));
  }
}

// Each question scripts four draws. The modulo wraps a fifth call back to the first value instead
// of running off the end. draws_ must not be empty, and ParseQuestions never yields an empty list.
double ScriptedQuestions::Next() {
  const std::vector<double>& draws = draws_[question_];
  return draws[draw_++ % draws.size()];
}

// The first re-seed stays on entry 0 and each later one advances, wrapping. With two entries, the
// re-seeds select 0, 1, 0, 1, and draw_ restarts at the first value each time.
void ScriptedQuestions::ReseedFromClock() {
  if (started_) question_ = (question_ + 1) % draws_.size();
  started_ = true;
  draw_ = 0;
}

// An empty text, or a text whose first piece is empty (";1/2+1/3"), yields nothing, because
// TakeNumber fails on an empty piece.
std::optional<std::vector<Addends>> ParseQuestions(std::string_view text) {
  std::vector<Addends> questions;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const auto question = ParseQuestion(text.substr(0, end));
    if (!question) return std::nullopt;
    questions.push_back(*question);
    // With no ';' left, the last piece is the rest of the text, and dropping all of it ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (end != std::string_view::npos && text.empty()) return std::nullopt;  // a trailing ';'
  }
  if (questions.empty()) return std::nullopt;
  return questions;
}

}  // namespace drill::testing
