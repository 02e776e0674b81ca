// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program: the window laid out in the document, with questions drawn from the clock.
// It returns at once; the page's clicks call in afterwards.
#include "drill/random_source.h"
#include "web/dom_page.h"

int main() {
  static drill::ClockSeededRandom generator;
  web::RunPage(generator);
  return 0;
}
