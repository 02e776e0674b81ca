#include "window/form1.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <exception>
#include <limits>

#include "window/build_settings.h"
#include "window/fonts.h"
#include "window/text_prompt.h"
#include "window/yes_no_box.h"

namespace quiz {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

std::size_t IndexOf(drill::Box box) { return static_cast<std::size_t>(box); }

QFont BoxFont() { return FormFont(kPixels24pt, false); }

// What a screen reader says for each box: which number of the sum it holds.
QString BoxAccessibleName(drill::Box box) {
  switch (box) {
    case drill::Box::Text1:
      return QStringLiteral("числитель первой дроби");
    case drill::Box::Text2:
      return QStringLiteral("знаменатель первой дроби");
    case drill::Box::Text3:
      return QStringLiteral("числитель второй дроби");
    case drill::Box::Text4:
      return QStringLiteral("знаменатель второй дроби");
    case drill::Box::Text5:
      return QStringLiteral("целая часть правильного ответа");
    case drill::Box::Text6:
      return QStringLiteral("числитель правильного ответа");
    case drill::Box::Text7:
      return QStringLiteral("знаменатель правильного ответа");
    case drill::Box::Text9:
      return QStringLiteral("целая часть твоего ответа");
    case drill::Box::Text10:
      return QStringLiteral("числитель твоего ответа");
    case drill::Box::Text11:
      return QStringLiteral("знаменатель твоего ответа");
  }
  return {};
}

// The widest line of the caption broken at the given blank.
int WidestLineIfBrokenAt(const QFontMetrics& metrics, const QString& caption, qsizetype blank) {
  return std::max(metrics.horizontalAdvance(caption.left(blank)),
                  metrics.horizontalAdvance(caption.mid(blank + 1)));
}

// A caption wider than the room inside its button is broken on two lines at the blank that
// leaves the narrower widest line.
QString FittedCaption(const QString& caption, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(caption) <= room) return caption;
  qsizetype best = -1;
  for (qsizetype blank = caption.indexOf(' '); blank >= 0;
       blank = caption.indexOf(' ', blank + 1)) {
    if (best < 0 || WidestLineIfBrokenAt(metrics, caption, blank) <
                        WidestLineIfBrokenAt(metrics, caption, best)) {
      best = blank;
    }
  }
  if (best < 0) return caption;
  return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// A caption wider than its label gives up width between its words, never from its letters, so
// that it shows whole (DejaVu Sans is wider than "MS Sans Serif"); its last column stays clear.
// Half a blank is the most a gap between words gives up.
void SetCaptionFont(QLabel& label, QFont font) {
  const int room = label.width() - 1;
  const qreal most = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) / 2;
  while (QFontMetricsF(font).horizontalAdvance(label.text()) > room &&
         font.wordSpacing() - 1 >= -most) {
    font.setWordSpacing(font.wordSpacing() - 1);
  }
  label.setFont(font);
}

int CaptionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

}  // namespace

Form1::Form1(drill::RandomSource& generator, QWidget* parent)
    : QWidget(parent),
      generator_(generator),
      // Made first, so that it lies beneath every control.
      surface_(new PrintSurface(WindowFont(), this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("сложение дробей"));
  setFont(WindowFont());
  // The surface paints the whole window in its yellow, rather than a palette that the controls
  // would inherit.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kClientWidth, kClientHeight);
  CreateControls();
  ConnectButtons();
  command1_->setFocus();
}

// Created in tab order, so that the focus chain runs as the Tab key should.
void Form1::CreateControls() {
  const QFont font18 = FormFont(kPixels13_5pt, false);
  const QFont bold13 = FormFont(kPixels9_75pt, true);
  command1_ = AddButton("Command1", QStringLiteral("пуск"), {952, 560, 81, 49}, font18);
  AddBox(drill::Box::Text1, {616, 72, 89, 89});
  AddBox(drill::Box::Text2, {616, 160, 89, 89});
  AddBox(drill::Box::Text3, {728, 72, 89, 89});
  AddBox(drill::Box::Text4, {728, 160, 89, 89});
  AddBox(drill::Box::Text5, {888, 424, 97, 97});
  AddBox(drill::Box::Text6, {984, 376, 89, 89});
  AddBox(drill::Box::Text7, {984, 464, 89, 81});
  AddBox(drill::Box::Text9, {896, 112, 81, 89});
  AddBox(drill::Box::Text10, {976, 72, 89, 89});
  AddBox(drill::Box::Text11, {976, 160, 89, 89});
  command3_ = AddButton("Command3", QStringLiteral("очистка экрана"), {952, 624, 81, 49},
                        FormFont(kPixels12pt, true));
  SetCaptionFont(*AddCaption("Label1", QStringLiteral("введи    ответ"), {912, 256, 145, 25}),
                 FormFont(kPixels13_5pt, true));
  SetCaptionFont(*AddCaption("Label2", QStringLiteral("правильный   ответ"), {872, 336, 201, 33}),
                 FormFont(kPixels13_5pt, true));
  command2_ =
      AddButton("Command2", QStringLiteral("правило ввода ответа"), {888, 0, 121, 49}, bold13);
  // In the window font, whose line is taller than the caption: centred, so the sign shows whole.
  AddCaption("Label3", QStringLiteral("="), {840, 144, 33, 25})
      ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  command4_ = AddButton("Command4", QStringLiteral("Автор программы"), {896, 688, 161, 65}, bold13);
  command5_ = AddButton("Command5", QStringLiteral("Адрес сайта"), {920, 760, 129, 65}, bold13);
}

void Form1::ConnectButtons() {
  connect(command1_, &QPushButton::clicked, this, &Form1::RunDrill);
  connect(command2_, &QPushButton::clicked, this, &Form1::PrintRule);
  connect(command3_, &QPushButton::clicked, this, &Form1::ClearPrintArea);
  connect(command4_, &QPushButton::clicked, this, &Form1::PrintAuthor);
  connect(command5_, &QPushButton::clicked, this, &Form1::PrintWebsite);
}

QPushButton* Form1::AddButton(const char* name, const QString& caption, const QRect& geometry,
                              const QFont& font) {
  auto* button = new QPushButton(this);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  button->setFont(font);
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setAccessibleName(caption);
  button->setText(FittedCaption(caption, button->fontMetrics(), CaptionRoom(*button)));
  return button;
}

QLineEdit* Form1::AddBox(drill::Box box, const QRect& geometry) {
  auto* line_edit = new QLineEdit(this);
  line_edit->setObjectName(QLatin1String(drill::BoxName(box)));
  line_edit->setGeometry(geometry);
  line_edit->setFont(BoxFont());
  line_edit->setAccessibleName(BoxAccessibleName(box));
  // Qt's default limit of 32767 characters would cut even texts set by the program.
  line_edit->setMaxLength(std::numeric_limits<int>::max());
  boxes_[IndexOf(box)] = line_edit;
  return line_edit;
}

QLabel* Form1::AddCaption(const char* name, const QString& caption, const QRect& geometry) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Opaque in the standard colours, so that it hides printed text running beneath it.
  label->setAutoFillBackground(true);
  return label;
}

QLineEdit* Form1::BoxWidget(drill::Box box) const { return boxes_[IndexOf(box)]; }

void Form1::SetBoxText(drill::Box box, const std::string& text) {
  BoxWidget(box)->setText(FromUtf8(text));
}

std::string Form1::GetBoxText(drill::Box box) const { return BoxWidget(box)->text().toStdString(); }

void Form1::PrintText(const std::string& text) {
  surface_->Print(FromUtf8(text));
  surface_->SkipGap();
}

void Form1::PrintLine(const std::string& text) {
  surface_->Print(FromUtf8(text));
  surface_->EndLine();
}

void Form1::PrintLabelAndNumber(const std::string& label, int number) {
  surface_->Print(FromUtf8(label));
  surface_->SkipGap();
  surface_->Print(QString::number(number));
  surface_->EndLine();
}

void Form1::EndLine() { surface_->EndLine(); }

std::string Form1::AskText(const std::string& prompt, const std::string& title) {
  return TextPrompt::Ask(FromUtf8(prompt), FromUtf8(title), this).toStdString();
}

bool Form1::AskYesNo(const std::string& question, const std::string& title) {
  return YesNoBox::Ask(FromUtf8(question), FromUtf8(title), this);
}

void Form1::ClearPrintArea() { surface_->Clear(); }

void Form1::RunDrill() {
  const QScopedValueRollback running(drill_running_, true);
  // Nothing may escape into the event loop. The drill throws nothing of its own; should memory
  // run out, the drill ends where it stands and the window goes on.
  try {
    drill::Drill(*this, generator_);
  } catch (const std::exception& error) {
    qWarning("The drill stopped: %s", error.what());
  }
}

void Form1::PrintRule() {
  PrintLine("целое число введи так. например 2 целых : сначала 2 затем 0 и затем 1");
  PrintLine("результат ноль- ввести только 0");
}

void Form1::PrintAuthor() {
  PrintLine(build_settings::kAuthorName);
  PrintLine(build_settings::kAuthorInstitution);
}

void Form1::PrintWebsite() { PrintLine(build_settings::kWebsite); }

void Form1::resizeEvent(QResizeEvent* event) {
  // The surface fills the window, so enlarging it shows what was printed past the old edges.
  surface_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void Form1::keyPressEvent(QKeyEvent* event) {
  // Enter presses the focused button, as Space does. No button is the window's default, so
  // Enter in a box still does nothing.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && button != nullptr) {
    button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // A drill waits in a modal dialog; it has no way out but its own answers.
  if (drill_running_) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace quiz
