// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 scaled down for a small screen: every place, size and font is scaled together, every
// control lies inside the window, and no caption is cut off.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "drill/scripted_questions.h"
#include "form/description.h"
#include "form/scale.h"
#include "shown_form.h"
#include "window/captions.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

class ScaledFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QFETCH(double, scale);
    form_ = std::make_unique<Form1>(generator_, scale);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void placesSizesAndFontsAreScaledTogether_data() { Scales(); }
  void placesSizesAndFontsAreScaledTogether() {
    QFETCH(double, scale);
    CheckLaidOutAt(*form_, scale);
  }

  void noCaptionIsCutOff_data() { Scales(); }
  void noCaptionIsCutOff() {
    for (const QPushButton* button : form_->findChildren<QPushButton*>()) {
      const QRect room = CaptionRoom(*button);
      const QFontMetrics metrics(button->font());
      const QStringList lines = button->text().split(QLatin1Char('\n'));
      for (const QString& line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= room.width(), qPrintable(line));
      }
      QVERIFY2(metrics.height() * lines.size() <= room.height(), qPrintable(button->text()));
    }
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
      const QFontMetricsF metrics(label->font());
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
      QVERIFY2(metrics.tightBoundingRect(label->text()).height() <= label->height(),
               qPrintable(label->text()));
    }
  }

  // The lines lie as far apart as the scaled window font's size: no farther than the unscaled
  // line pitch times the scale, so that as many lines fit the scaled window as the unscaled
  // one, and not much closer (the pitch is rounded down to a whole pixel).
  void printedLinesAreScaledToo_data() { Scales(); }
  void printedLinesAreScaledToo() {
    QFETCH(double, scale);
    const Form1 unscaled(generator_);
    const int line_pitch = form_->Printed().LinePitch();
    const double proportional = unscaled.Printed().LinePitch() * scale;
    QVERIFY2(line_pitch <= proportional && line_pitch >= 0.9 * proportional,
             qPrintable(QStringLiteral("%1 against %2").arg(line_pitch).arg(proportional)));
    form_->PrintLine("правильно");
    form_->PrintLine("оценка 5");
    QCOMPARE(form_->Printed().Position(), QPoint(0, 2 * line_pitch));
  }

  // A whole drill's twenty-four lines, printed from the top, show whole in the scaled window.
  void aWholeDrillsLinesShowWhole_data() { Scales(); }
  void aWholeDrillsLinesShowWhole() {
    for (int line = 0; line < drill::kQuestionsPerDrill; ++line) form_->PrintLine("правильно");
    form_->PrintLabelAndNumber(std::string(drill::kQuestionsAskedLabel), 20);
    form_->PrintLabelAndNumber(std::string(drill::kRightAnswersLabel), 20);
    form_->PrintLine("оценка 5");
    form_->PrintLine(std::string(drill::kCallTeacher));
    const PrintArea& area = form_->Printed();
    QCOMPARE(area.LineCount(), 24);
    const QRect last = area.CharacterRect(area.Text().size() - 1);
    QVERIFY2(last.bottom() < form_->height(),
             qPrintable(QStringLiteral("the last line's text reaches row %1 of %2")
                            .arg(last.bottom())
                            .arg(form_->height())));
  }

 private:
  static void Scales() {
    QTest::addColumn<double>("scale");
    for (const double scale : {0.85, 0.81, 0.79, 0.64}) {
      QTest::newRow(qPrintable(QString::number(scale))) << scale;
    }
  }

  drill::testing::ScriptedQuestions generator_{{{1, 2, 1, 3}}};
  std::unique_ptr<Form1> form_;
};

QTEST_MAIN(ScaledFormTest)
#include "scaled_form_test.moc"
