// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 on the screen, with a scripted generator: the fixture of the window's tests.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "drill/scripted_questions.h"
#include "window/form1.h"

namespace quiz::testing {

using drill::testing::Addends;
using drill::testing::ScriptedQuestions;

class ShownForm {
 public:
  // 1/2 + 1/3 = 5/6 unless the test asks for other addends.
  explicit ShownForm(std::vector<Addends> questions = {{1, 2, 1, 3}});

  // Shows the window and waits until it has the keyboard; false if it never does.
  [[nodiscard]] bool Show();
  Form1& form() { return form_; }
  // Clicks the named button; a click on Command1 returns after the whole drill.
  void Click(const char* button);

 private:
  ScriptedQuestions generator_;
  Form1 form_;
};

// The texts printed on the line, in order.
QStringList TextsOfLine(const PrintArea& area, int line);

// Checks that the window and every control have their places, sizes and fonts at the scale;
// a failure ends the test function that called it, as the calling check must then test.
void CheckLaidOutAt(const Form1& form, double scale);

// A test case with a fresh window shown before each test function and closed after it.
class FormTestCase : public QObject {
  Q_OBJECT

 protected slots:
  void init();
  void cleanup();

 protected:
  std::unique_ptr<ShownForm> shown_;
  Form1* form_ = nullptr;
};

}  // namespace quiz::testing
