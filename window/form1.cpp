// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "form/scale.h"
#include "window/announcer.h"
#include "window/box_accessible.h"
#include "window/captions.h"
#include "window/desktop.h"
#include "window/fonts.h"
#include "window/qt_text.h"
#include "window/text_prompt.h"
#include "window/translations.h"
#include "window/yes_no_box.h"

namespace quiz {
namespace {

std::size_t IndexOf(drill::Box box) { return static_cast<std::size_t>(box); }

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
    : Form1(generator, parent) {
  Layout(scale);
}

Form1::Form1(drill::RandomSource& generator, FittedToScreen, QWidget* parent)
    : Form1(generator, parent) {
  // Laid out at full size before its native window is made, which then takes that size as it is
  // made: resized after, it would be painted twice as it is first shown. A screen too small for
  // it lays it out again below.
  Layout(1.0);
  // The native window is made now, so that the screen Qt chose for it is known before the
  // window is first shown.
  create();
  // Once the move that brought the window onto another screen has ended: a window resized in
  // the middle of a move may be given its old size back by the rest of the move.
  connect(windowHandle(), &QWindow::screenChanged, this, &Form1::FollowScreen,
          Qt::QueuedConnection);
  FollowScreen();
}

Form1::Form1(drill::RandomSource& generator, QWidget* parent)
    : QWidget(parent),
      generator_(generator),
      // Made first, so that it lies beneath every control.
      surface_(new PrintSurface(this)),
      announcer_(new Announcer(this)) {
  InstallBoxAccessibility();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(form::kWindowTitle));
  setWindowIcon(ProgramIcon());
  // The surface paints the whole window in its yellow, rather than a palette that the controls
  // would inherit.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The window font at full size before the controls, which inherit it as they are made: set
  // after them, it would reach every one of them again, and a box lays its text out anew.
  setFont(WindowFont());
  // Made in tab order, so that the focus chain runs as the Tab key should.
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) controls_[i] = AddControl(controls[i]);
  findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
}

QRect Form1::PlaceOf(const form::Control& control) const {
  const form::Rect place = form::Scaled(control.place, scale_);
  return {place.left, place.top, place.width, place.height};
}

QWidget* Form1::AddControl(const form::Control& control) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case form::ControlKind::kButton: {
      auto* button = new QPushButton(this);
      button->setAutoDefault(false);
      button->setDefault(false);
      connect(button, &QPushButton::clicked, this,
              [this, action = control.action] { Act(action); });
      widget = button;
      break;
    }
    case form::ControlKind::kBox: {
      auto* box = new QLineEdit(this);
      // Qt's limit cuts texts set by the program too; the longest that the drill writes fits.
      box->setMaxLength(static_cast<int>(form::kLongestReply));
      boxes_[IndexOf(control.box)] = box;
      widget = box;
      break;
    }
    case form::ControlKind::kCaption: {
      auto* label = new QLabel(ToQString(control.caption), this);
      // Opaque in the standard colours, so that it hides printed text running beneath it.
      label->setAutoFillBackground(true);
      // One in the window font, whose line is taller than the caption, is centred so that it
      // shows whole.
      label->setAlignment(Qt::AlignLeft | (control.font ? Qt::AlignTop : Qt::AlignVCenter));
      widget = label;
      break;
    }
  }
  widget->setObjectName(ToQString(control.name));
  widget->setAccessibleName(ToQString(control.accessible_name));
  return widget;
}

void Form1::Layout(double scale) {
  scale_ = scale;
  const QFont window_font = WindowFont(scale);
  setFont(window_font);
  // What was printed stays, drawn at the new scale.
  surface_->SetPrintFont(window_font, scale);
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) LayOutControl(controls[i], *controls_[i]);
  const form::Size client = form::Scaled(form::kClientSize, scale);
  resize(client.width, client.height);
}

// Captions are fitted from the description's own, since the font and the room change together.
void Form1::LayOutControl(const form::Control& control, QWidget& widget) {
  widget.setGeometry(PlaceOf(control));
  if (!control.font) return;  // a caption in the window font, which it inherits
  const QFont font = FormFont(*control.font, scale_);
  if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    button->setFont(font);
    const QString caption = ToQString(control.caption);
    button->setText(FittedCaption(caption, button->fontMetrics(), CaptionRoom(*button).width()));
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    SetCaptionFont(*label, font);
  } else {
    widget.setFont(font);
  }
}

void Form1::FollowScreen() {
  disconnect(screen_watch_);
  if (QScreen* screen = windowHandle()->screen(); screen != nullptr) {
    screen_watch_ = connect(screen, &QScreen::availableGeometryChanged, this, &Form1::FitToScreen);
  }
  FitToScreen();
}

// As the Windows window does on a change of monitor: laid out again only when the scale
// differs, and moved, with its frame, wholly onto the screen where it reaches past its edges.
void Form1::FitToScreen() {
  const QScreen* screen = windowHandle()->screen();
  const double scale = ScaleToFit(screen);
  if (scale != scale_) Layout(scale);
  if (screen == nullptr || !isVisible()) return;  // a window not yet shown is placed by the desktop
  const QRect room = screen->availableGeometry();
  const QRect frame = frameGeometry();
  const QPoint corner(form::KeptWithin(frame.left(), frame.width(), room.left(), room.width()),
                      form::KeptWithin(frame.top(), frame.height(), room.top(), room.height()));
  if (corner != frame.topLeft()) move(corner);
}

QLineEdit* Form1::BoxWidget(drill::Box box) const { return boxes_[IndexOf(box)]; }

// The addends are said as a new question once all four are written, before whatever the window
// says or asks next, in whichever order the drill writes them.
void Form1::SetBoxText(drill::Box box, const std::string& text) {
  BoxWidget(box)->setText(QString::fromStdString(text));
  if (std::ranges::find(drill::kAddendBoxes, box) != drill::kAddendBoxes.end()) {
    question_to_announce_ = true;
  }
}

void Form1::AnnounceNewQuestion() {
  if (!question_to_announce_) return;
  question_to_announce_ = false;
  announcer_->Add(
      ToQString(form::QuestionMessage(++questions_announced_, form::AddendsShownIn(*this))));
}

std::string Form1::GetBoxText(drill::Box box) const { return BoxWidget(box)->text().toStdString(); }

void Form1::ShowPrinted(const form::Rect& dirty, std::size_t text_from) {
  surface_->ShowPrinted({dirty.left, dirty.top, dirty.width, dirty.height},
                        static_cast<qsizetype>(text_from));
}

void Form1::ShowCleared(const std::u16string& removed) {
  surface_->ShowCleared(QString::fromStdU16String(removed));
}

// A new question is said before what is printed of it.
void Form1::Say(const std::string& spoken) {
  AnnounceNewQuestion();
  announcer_->Add(ToQString(spoken));
}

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
  AnnounceNewQuestion();
  announcer_->Flush();
  TextPrompt& dialog = Prompt();
  dialog.setAccessibleDescription(
      ToQString(form::QuestionDescription(form::AddendsShownIn(*this))));
  const std::optional<QString> reply =
      dialog.Ask(QString::fromStdString(prompt), QString::fromStdString(title));
  if (!reply) throw form::DrillAbandoned();
  return reply->toStdString();
}

bool Form1::AskYesNo(const std::string& question, const std::string& title) {
  AnnounceNewQuestion();
  announcer_->Flush();
  const std::optional<bool> yes =
      Question().Ask(QString::fromStdString(question), QString::fromStdString(title));
  if (!yes) throw form::DrillAbandoned();
  return *yes;
}

// Act keeps it the only drill, and ends it quietly when it is abandoned (form::DrillAbandoned).
void Form1::RunDrill() {
  questions_announced_ = 0;
  question_to_announce_ = false;
  drill::Drill(*this, generator_);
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
  if (MayClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quiz
