#include "shown_form.h"

#include <QPushButton>
#include <QTest>
#include <utility>

namespace quiz::testing {

ShownForm::ShownForm(std::vector<Addends> questions)
    : generator_(std::move(questions)), form_(generator_) {}

bool ShownForm::Show() {
  form_.show();
  return QTest::qWaitForWindowActive(&form_);
}

void ShownForm::Click(const char* button) {
  QTest::mouseClick(form_.findChild<QPushButton*>(button), Qt::LeftButton);
}

QStringList TextsOfLine(const PrintArea& area, int line) {
  QStringList texts;
  for (const PrintArea::Run& run : area.RunsOfLine(line)) texts << run.text;
  return texts;
}

void FormTestCase::init() {
  shown_ = std::make_unique<ShownForm>();
  QVERIFY(shown_->Show());
  form_ = &shown_->form();
}

void FormTestCase::cleanup() { shown_.reset(); }

}  // namespace quiz::testing
