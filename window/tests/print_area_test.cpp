// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print area: where each text lands, the information and clear buttons, painting from the
// kept model, and a repaint that looks only at the lines it needs.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "drill/drill.h"
#include "form/build_settings.h"
#include "form/description.h"
#include "shown_form.h"
#include "window/fonts.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

struct Placed {
  QPoint at;
  QString text;
  bool operator==(const Placed&) const = default;
};

QList<Placed> Everything(const PrintArea& area) {
  QList<Placed> placed;
  for (int line = 0; line < area.LineCount(); ++line) {
    for (const form::PrintLog::Run& run : area.RunsOfLine(line)) {
      placed.append({{run.x, line * area.LinePitch()}, QString::fromStdU16String(run.text)});
    }
  }
  return placed;
}

int CountBlackPixels(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixelColor(x, y) == Qt::black;
  }
  return count;
}

// Where glyphs are drawn: dark pixels in the empty band left of the controls.
constexpr int kBandWidth = 600;
bool IsInk(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The first and last row with ink in the band; -1, -1 when it is blank.
std::pair<int, int> InkRows(const QImage& image, int band_width = kBandWidth) {
  std::pair<int, int> rows(-1, -1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < band_width; ++x) {
      if (!IsInk(image, x, y)) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
      break;
    }
  }
  return rows;
}

bool ColumnHasInk(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    if (IsInk(image, x, y)) return true;
  }
  return false;
}

// The first column of the second of two words printed in the band: the first ink after the
// widest run of blank columns between inks; -1 when there is no such run.
int SecondWordStart(const QImage& image) {
  int start = -1;
  int widest_blank = 0;
  int last_ink = -1;
  for (int x = 0; x < kBandWidth; ++x) {
    if (!ColumnHasInk(image, x)) continue;
    if (last_ink >= 0 && x - last_ink - 1 > widest_blank) {
      widest_blank = x - last_ink - 1;
      start = x;
    }
    last_ink = x;
  }
  return start;
}

}  // namespace

namespace QTest {
template <>
char* toString(const Placed& placed) {
  return qstrdup(qPrintable(
      QStringLiteral("(%1, %2) «%3»").arg(placed.at.x()).arg(placed.at.y()).arg(placed.text)));
}
}  // namespace QTest

class PrintAreaTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void startsEmptyAtTheTopLeftCorner() {
    QCOMPARE(form_->Printed().Position(), QPoint(0, 0));
    QCOMPARE(form_->Printed().LineCount(), 0);
  }

  // Successive lines stand the window font's size apart, closer than its line spacing, so that
  // a whole drill's twenty-four lines fit the window.
  void linesStandTheFontsSizeApart() {
    QCOMPARE(form_->Printed().LinePitch(), form::kWindowFont.pixels);
    QVERIFY(form_->Printed().Log().TextHeight() > form_->Printed().LinePitch());
    form_->PrintLine("оценка 5");
    form_->EndLine();
    form_->PrintLine("пригласи учителя");
    QCOMPARE(Everything(form_->Printed()),
             (QList<Placed>{{{0, 0}, "оценка 5"}, {{0, 2 * line_}, "пригласи учителя"}}));
  }

  // The ink of every text that the program prints of its own, on a line, keeps clear of the ink
  // of every such text on the line below: the lowest descent stays above the highest letter one
  // line further down.
  void theProgramsOwnTextsOnNeighbouringLinesKeepClear() {
    std::vector<std::string> texts = {std::string(drill::kRightVerdict),
                                      std::string(drill::kWrongVerdict),
                                      std::string(drill::kCallTeacher)};
    for (int right = 0; right <= drill::kQuestionsPerDrill; ++right) {
      texts.push_back(drill::GradeFor(right).text);
      texts.push_back(std::string(drill::kQuestionsAskedLabel) + " " + std::to_string(right));
      texts.push_back(std::string(drill::kRightAnswersLabel) + " " + std::to_string(right));
    }
    for (const form::Action action :
         {form::Action::kPrintRule, form::Action::kPrintAuthor, form::Action::kPrintWebsite}) {
      for (const std::string_view line : form::LinesPrintedBy(action)) texts.emplace_back(line);
    }
    int highest = 4 * line_;  // ink rows of a text on the second line, from the image's top
    int lowest = 0;
    for (const std::string& text : texts) {
      PrintArea area(WindowFont());
      area.Log().EndLine();
      area.Log().Print(QString::fromStdString(text).toStdU16String());
      QImage image(2000, 4 * line_, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      area.Paint(painter, image.rect());
      painter.end();
      const auto [top, bottom] = InkRows(image, image.width());
      QVERIFY2(top >= line_, text.c_str());
      highest = std::min(highest, top);
      lowest = std::max(lowest, bottom);
    }
    QVERIFY2(lowest < highest + line_,
             qPrintable(QStringLiteral("ink from row %1 to row %2 of a line %3 high")
                            .arg(highest - line_)
                            .arg(lowest - line_)
                            .arg(line_)));
  }

  // The gap after an open line's text is as wide as a blank: the verdict and the label after
  // it are drawn where one text with a blank between them would put them.
  void gapIsAsWideAsABlank() {
    form_->PrintText("правильно");
    form_->PrintLine("количество");
    const int after_gap = SecondWordStart(form_->grab().toImage());
    Click("Command3");
    form_->PrintLine("правильно количество");
    const int after_blank = SecondWordStart(form_->grab().toImage());
    QVERIFY(after_blank > 0);
    // One pixel either way: one text is laid out in fractions of a pixel, two start on whole
    // pixels.
    QVERIFY2(qAbs(after_gap - after_blank) <= 1,
             qPrintable(QStringLiteral("the second word starts at %1 after the gap, at %2 after "
                                       "a blank")
                            .arg(after_gap)
                            .arg(after_blank)));
  }

  // An open verdict, then the summary that continues its line after No.
  void openLineIsContinued() {
    const int verdict = Width("правильно");
    const int label = Width("количество заданных вопросов");
    form_->PrintText("правильно");
    QCOMPARE(form_->Printed().Position(), QPoint(verdict + gap_, 0));
    form_->PrintLabelAndNumber("количество заданных вопросов", 1);
    QCOMPARE(form_->Printed().Position(), QPoint(0, line_));
    form_->PrintLabelAndNumber("количество правильных ответов", 17);
    QCOMPARE(form_->Printed().Position(), QPoint(0, 2 * line_));
    QCOMPARE(Everything(form_->Printed()),
             (QList<Placed>{{{0, 0}, "правильно"},
                            {{verdict + gap_, 0}, "количество заданных вопросов"},
                            {{verdict + gap_ + label + gap_, 0}, "1"},
                            {{0, line_}, "количество правильных ответов"},
                            {{Width("количество правильных ответов") + gap_, line_}, "17"}}));
  }

  void printLineAndEndLine() {
    form_->PrintLine("оценка 2");
    QCOMPARE(form_->Printed().Position(), QPoint(0, line_));
    form_->EndLine();  // nothing printed on it: an empty line
    QCOMPARE(form_->Printed().Position(), QPoint(0, 2 * line_));
    form_->PrintText("         неправильно");
    form_->EndLine();
    QCOMPARE(form_->Printed().Position(), QPoint(0, 3 * line_));
    QCOMPARE(Everything(form_->Printed()),
             (QList<Placed>{{{0, 0}, "оценка 2"}, {{0, 2 * line_}, "         неправильно"}}));
  }

  // Twice: the second pair below the first; the first rule line runs on beneath the controls.
  void ruleButtonPrintsTwoLinesEachTime() {
    const QString first = "целое число введи так. например 2 целых : сначала 2 затем 0 и затем 1";
    const QString second = "результат ноль- ввести только 0";
    Click("Command2");
    Click("Command2");
    QCOMPARE(Everything(form_->Printed()), (QList<Placed>{{{0, 0}, first},
                                                          {{0, line_}, second},
                                                          {{0, 2 * line_}, first},
                                                          {{0, 3 * line_}, second}}));
    QCOMPARE(form_->Printed().Position(), QPoint(0, 4 * line_));
    QVERIFY(Width(first) > 616);
  }

  void authorAndSiteButtonsPrintTheBuildSettings() {
    Click("Command4");
    Click("Command5");
    QCOMPARE(
        Everything(form_->Printed()),
        (QList<Placed>{{{0, 0}, QString::fromUtf8(form::build_settings::kAuthorName)},
                       {{0, line_}, QString::fromUtf8(form::build_settings::kAuthorInstitution)},
                       {{0, 2 * line_}, QString::fromUtf8(form::build_settings::kWebsite)}}));
  }

  // The clear button forgets the print area, not the boxes; printing starts again at the top.
  void clearButtonGoesBackToTheTopLeftCorner() {
    form_->SetBoxText(drill::Box::Text9, "3");
    Click("Command2");
    form_->PrintText("правильно");
    Click("Command3");
    QCOMPARE(form_->Printed().LineCount(), 0);
    QCOMPARE(form_->Printed().Position(), QPoint(0, 0));
    QCOMPARE(form_->GetBoxText(drill::Box::Text9), std::string("3"));
    QCOMPARE(CountBlackPixels(form_->grab().toImage(), {0, 0, 600, 4 * line_}), 0);
    form_->PrintLine("оценка 3");
    QCOMPARE(Everything(form_->Printed()), (QList<Placed>{{{0, 0}, "оценка 3"}}));
  }

  // What is painted comes from the kept texts, so it is there after every repaint.
  void surfaceIsRepaintedFromWhatWasPrinted() {
    form_->PrintLine("правильно");
    form_->repaint();
    const QImage image = form_->grab().toImage();
    QVERIFY(CountBlackPixels(image, {0, 0, Width("правильно"), line_}) > 50);
    QCOMPARE(CountBlackPixels(image, {0, form_->Printed().Log().TextHeight(), 600, line_}), 0);
  }

  // Enlarging the window shows what was printed past its old bottom edge; controls stay put.
  void enlargingShowsLinesBelowTheOldEdge() {
    for (int line = 0; line < 30; ++line) form_->PrintLine("правильно");
    const QRect command1 = form_->findChild<QPushButton*>("Command1")->geometry();
    form_->resize(1200, 30 * line_ + 20);
    const QImage image = form_->grab().toImage();
    QVERIFY(CountBlackPixels(image, {0, 29 * line_, 300, line_}) > 50);
    QCOMPARE(form_->findChild<QPushButton*>("Command1")->geometry(), command1);
  }

  // A repaint looks only at the lines that cross the exposed rectangle.
  void repaintLooksOnlyAtExposedLines() {
    PrintArea area(WindowFont());
    for (int line = 0; line < 10000; ++line) {
      area.Log().Print(QString::number(line).toStdU16String());
      area.Log().EndLine();
    }
    QCOMPARE(area.LinesCrossing({0, 0, 1094, 828}), std::make_pair(0, 827 / line_));
    const int descent_below = area.Log().TextHeight() - line_;  // rows of a text in the next line
    QVERIFY(descent_below > 0);
    QCOMPARE(area.LinesCrossing({0, 5000 * line_ + descent_below - 1, 50, 2}),
             std::make_pair(4999, 5000));
    QCOMPARE(area.LinesCrossing({0, 5000 * line_ + descent_below, 50, 2}),
             std::make_pair(5000, 5000));
    QCOMPARE(area.LinesCrossing({0, 20000 * line_, 50, 50}).second, 9999);
    QVERIFY(area.LinesCrossing({0, 20000 * line_, 50, 50}).first > 9999);

    // And paints them where they belong.
    QImage image(200, line_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -9000 * line_);
    area.Paint(painter, {0, 9000 * line_, 200, line_});
    painter.end();
    QVERIFY(CountBlackPixels(image, image.rect()) > 50);
  }

 private:
  int Width(const QString& text) const { return metrics_.horizontalAdvance(text); }
  void Click(const char* button) { shown_->Click(button); }

  const QFontMetrics metrics_{WindowFont()};
  const int line_ = form::kPrintLinePitch;  // the pitch at full size
  const int gap_ = metrics_.horizontalAdvance(' ');
};

QTEST_MAIN(PrintAreaTest)
#include "print_area_test.moc"
