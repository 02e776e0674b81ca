// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_form.h"

#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "form/description.h"
#include "form/scale.h"

namespace quiz::testing {

// generator_ is declared before form_, so it is built first and form_ gets a constructed
// generator.
ShownForm::ShownForm(std::vector<Addends> questions)
    : generator_(std::move(questions)), form_(generator_) {}

bool ShownForm::Show() {
  form_.show();
  return QTest::qWaitForWindowActive(&form_);
}

void ShownForm::Click(const char* button) {
  // The button is found by object name among the form's children.
  QTest::mouseClick(form_.findChild<QPushButton*>(button), Qt::LeftButton);
}

// One string per run of the line, each converted from its UTF-16 text.
QStringList TextsOfLine(const PrintArea& area, int line) {
  QStringList texts;
  for (const form::PrintLog::Run& run : area.RunsOfLine(line)) {
    texts << QString::fromStdU16String(run.text);
  }
  return texts;
}

// The window must match the scaled client size; then each described control must exist by name,
// have its scaled geometry, lie inside the window and have the scaled pixel font.
void CheckLaidOutAt(const Form1& form, double scale) {
  const form::Size client = form::Scaled(form::kClientSize, scale);
  QCOMPARE(form.size(), QSize(client.width, client.height));
  for (const form::Control& control : form::Controls()) {
    const auto* widget = form.findChild<QWidget*>(QString::fromUtf8(control.name.data()));
    QVERIFY(widget != nullptr);
    const form::Rect place = form::Scaled(control.place, scale);
    QCOMPARE(widget->geometry(), QRect(place.left, place.top, place.width, place.height));
    QVERIFY(form.rect().contains(widget->geometry()));
    // Controls without a font of their own are checked against the window font.
    const form::Font font = control.font.value_or(form::kWindowFont);
    QCOMPARE(QFontInfo(widget->font()).pixelSize(), form::ScaledPixels(font.pixels, scale));
  }
}

void FormTestCase::init() {
  shown_ = std::make_unique<ShownForm>();
  QVERIFY(shown_->Show());
  // form_ points into shown_, so it is only valid until cleanup resets shown_.
  form_ = &shown_->form();
}

void FormTestCase::cleanup() { shown_.reset(); }

}  // namespace quiz::testing
