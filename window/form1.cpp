#include "window/form1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "form/scale.h"
#include "window/announcer.h"
#include "window/box_accessible.h"
#include "window/captions.h"
#include "window/fonts.h"
#include "window/modal_dialog.h"
#include "window/qt_text.h"
#include "window/text_prompt.h"
#include "window/translations.h"
#include "window/yes_no_box.h"

namespace quiz {
namespace {

std::size_t IndexOf(drill::Box box) { return static_cast<std::size_t>(box); }

// Thrown by a dialog's wait that ended without an answer, once the wait has returned: it
// unwinds the drill, which holds nothing that needs more than its destructors, up to the click
// handler that ran it.
struct DrillAbandoned {};

// Made on first use, after Qt's translations, since the standard buttons take their texts as
// they are made.
template <typename Dialog>
Dialog& Owned(Dialog*& dialog, QWidget* window) {
  if (dialog == nullptr) {
    EnsureQtTranslations();
    dialog = new Dialog(window);
  }
  return *dialog;
}

}  // namespace

Form1::Form1(drill::RandomSource& generator, double scale, QWidget* parent)
    : QWidget(parent),
      generator_(generator),
      scale_(scale),
      // Made first, so that it lies beneath every control.
      surface_(new PrintSurface(WindowFont(scale), this)),
      announcer_(new Announcer(this)) {
  InstallBoxAccessibility();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(form::kWindowTitle));
  setFont(WindowFont(scale));
  // The surface paints the whole window in its yellow, rather than a palette that the controls
  // would inherit.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const form::Size client = form::Scaled(form::kClientSize, scale);
  resize(client.width, client.height);
  // Made in tab order, so that the focus chain runs as the Tab key should.
  for (const form::Control& control : form::Controls()) AddControl(control);
  findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
}

QRect Form1::PlaceOf(const form::Control& control) const {
  const form::Rect place = form::Scaled(control.place, scale_);
  return {place.left, place.top, place.width, place.height};
}

void Form1::AddControl(const form::Control& control) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case form::ControlKind::kButton: {
      auto* button = new QPushButton(this);
      button->setGeometry(PlaceOf(control));
      button->setFont(FormFont(*control.font, scale_));
      button->setAutoDefault(false);
      button->setDefault(false);
      const QString caption = ToQString(control.caption);
      button->setText(FittedCaption(caption, button->fontMetrics(), CaptionRoom(*button).width()));
      connect(button, &QPushButton::clicked, this,
              [this, action = control.action] { Act(action); });
      widget = button;
      break;
    }
    case form::ControlKind::kBox: {
      auto* box = new QLineEdit(this);
      box->setGeometry(PlaceOf(control));
      box->setFont(FormFont(*control.font, scale_));
      // Qt's limit cuts texts set by the program too; the longest that the drill writes fits.
      box->setMaxLength(static_cast<int>(form::kLongestReply));
      boxes_[IndexOf(control.box)] = box;
      widget = box;
      break;
    }
    case form::ControlKind::kCaption: {
      auto* label = new QLabel(ToQString(control.caption), this);
      label->setGeometry(PlaceOf(control));
      // Opaque in the standard colours, so that it hides printed text running beneath it.
      label->setAutoFillBackground(true);
      if (control.font) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetCaptionFont(*label, FormFont(*control.font, scale_));
      } else {
        // In the window font, whose line is taller than the caption: centred, so that it shows
        // whole.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
      widget = label;
      break;
    }
  }
  widget->setObjectName(ToQString(control.name));
  widget->setAccessibleName(ToQString(control.accessible_name));
}

QLineEdit* Form1::BoxWidget(drill::Box box) const { return boxes_[IndexOf(box)]; }

// The drill writes the second denominator last of a new question's addends.
void Form1::SetBoxText(drill::Box box, const std::string& text) {
  BoxWidget(box)->setText(QString::fromStdString(text));
  if (box == drill::Box::Text4) {
    announcer_->Add(
        ToQString(form::QuestionMessage(++questions_announced_, form::AddendsShownIn(*this))));
  }
}

std::string Form1::GetBoxText(drill::Box box) const { return BoxWidget(box)->text().toStdString(); }

// A verdict is said with the right answer, which the expected boxes show by then.
void Form1::PrintText(const std::string& text) {
  surface_->Print(QString::fromStdString(text));
  surface_->SkipGap();
  announcer_->Add(ToQString(form::SpokenPrintedText(text, *this)));
}

void Form1::PrintLine(const std::string& text) {
  surface_->Print(QString::fromStdString(text));
  surface_->EndLine();
  announcer_->Add(ToQString(form::Sentence(text)));
}

void Form1::PrintLabelAndNumber(const std::string& label, int number) {
  surface_->Print(QString::fromStdString(label));
  surface_->SkipGap();
  surface_->Print(QString::number(number));
  surface_->EndLine();
  announcer_->Add(ToQString(form::Sentence(label + " " + std::to_string(number))));
}

void Form1::EndLine() { surface_->EndLine(); }

TextPrompt& Form1::Prompt() { return Owned(prompt_, this); }

YesNoBox& Form1::Question() { return Owned(question_, this); }

QDialog* Form1::OpenDialog() const {
  if (prompt_ != nullptr && prompt_->isVisible()) return prompt_;
  if (question_ != nullptr && question_->isVisible()) return question_;
  return nullptr;
}

// Neither touches the window after its dialog's wait has ended without an answer: the window may
// be gone.
// What the step before a dialog showed is said before the dialog opens; every prompt repeats the
// question in its description, which a screen reader reads after the prompt's title.
std::string Form1::AskText(const std::string& prompt, const std::string& title) {
  announcer_->Flush();
  TextPrompt& dialog = Prompt();
  dialog.setAccessibleDescription(
      ToQString(form::QuestionDescription(form::AddendsShownIn(*this))));
  const std::optional<QString> reply =
      dialog.Ask(QString::fromStdString(prompt), QString::fromStdString(title));
  if (!reply) throw DrillAbandoned();
  return reply->toStdString();
}

bool Form1::AskYesNo(const std::string& question, const std::string& title) {
  announcer_->Flush();
  const std::optional<bool> yes =
      Question().Ask(QString::fromStdString(question), QString::fromStdString(title));
  if (!yes) throw DrillAbandoned();
  return *yes;
}

void Form1::ClearPrintArea() {
  surface_->Clear();
  announcer_->Add(ToQString(form::kClearedMessage));
}

// A drill ends by its last answer, or is abandoned when its window is destroyed or the
// application quits while it waits. Nothing else is caught: an exception from any other
// handler would already have crossed Qt's event dispatch inside a dialog's loop, which Qt does
// not support, so there is nothing sound to do with it here.
void Form1::RunDrill() {
  const QPointer<Form1> alive(this);
  drill_running_ = true;
  questions_announced_ = 0;
  try {
    drill::Drill(*this, generator_);
  } catch (const DrillAbandoned&) {
    // Fall through: the window, if it is still there, waits again.
  }
  if (alive) drill_running_ = false;
}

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

void Form1::changeEvent(QEvent* event) {
  // A click on the window, or a desktop that lets the dialog be minimised, would leave the
  // pupil typing into a window that takes no input: the dialog comes back instead.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (QDialog* dialog = OpenDialog()) BringBack(*dialog);
  }
  QWidget::changeEvent(event);
}

}  // namespace quiz
