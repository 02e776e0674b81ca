// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: one random generator and one window, until the window is closed.
#include <QApplication>

#include "drill/random_source.h"
#include "window/desktop.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
  quiz::PrepareForDesktop();
  // Qt's own translations are loaded by the first dialog, not here: see EnsureQtTranslations.
  QApplication application(argc, argv);
  drill::ClockSeededRandom generator;
  quiz::Form1 form(generator, quiz::Form1::FittedToScreen{});
  form.show();
  return QApplication::exec();
}
