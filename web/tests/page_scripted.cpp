// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program for the end-to-end tests only: it asks the questions that the page's address
// lists after "?questions=" ("1/2+1/3;-2/3+1/3"), in order and over again, instead of drawing
// them from the clock. The published page has no such hook.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "drill/scripted_questions.h"
#include "web/dom_page.h"

// clang-format off
EM_JS(char*, JsListedQuestions, (), {
  const listed = new URLSearchParams(location.search).get("questions") || "";
  const size = lengthBytesUTF8(listed) + 1;
  const result = _malloc(size);
  stringToUTF8(listed, result, size);
  return result;
});
// clang-format on

int main() {
  char* listed_text = JsListedQuestions();
  const std::string listed(listed_text);
  std::free(listed_text);
  const auto questions = drill::testing::ParseQuestions(listed);
  if (!questions) {
    std::cerr << "the address lists no questions such as ?questions=1/2%2B1/3;-2/3%2B1/3\n";
    return 2;
  }
  static drill::testing::ScriptedQuestions generator(*questions);
  web::RunPage(generator);
  return 0;
}
