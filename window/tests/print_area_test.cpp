// The print area: where each text lands, the information and clear buttons, painting from the
// kept model, and a repaint that looks only at the lines it needs.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "form/build_settings.h"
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
    for (const PrintArea::Run& run : area.RunsOfLine(line)) {
      placed.append({{run.x, line * area.LineHeight()}, run.text});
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
    QCOMPARE(form_->Printed().LineHeight(), line_);
    QVERIFY(gap_ > 0);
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
    QCOMPARE(CountBlackPixels(image, {0, line_, 600, line_}), 0);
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
      area.Print(QString::number(line));
      area.EndLine();
    }
    QCOMPARE(area.LinesCrossing({0, 0, 1094, 828}), std::make_pair(0, 827 / line_));
    QCOMPARE(area.LinesCrossing({0, 5000 * line_ + 1, 50, 2}), std::make_pair(5000, 5000));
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
  const int line_ = metrics_.height();
  const int gap_ = metrics_.horizontalAdvance(' ');
};

QTEST_MAIN(PrintAreaTest)
#include "print_area_test.moc"
