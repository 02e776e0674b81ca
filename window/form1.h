// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: ten number boxes, three captions, five buttons, and its surface as
// the print area, built from the window's description. It provides the drill's DrillView;
// Command1 runs a whole drill inside its click handler, waiting for the pupil only in modal
// dialogs that the window owns and reuses.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <string>

#include "drill/drill.h"
#include "drill/random_source.h"
#include "form/description.h"
#include "form/printing_view.h"
#include "form/spoken.h"
#include "window/print_area.h"
#include "window/print_surface.h"

class QDialog;
class QLineEdit;
class QPushButton;

namespace quiz {

class Announcer;
class TextPrompt;
class YesNoBox;

class Form1 : public QWidget, public form::PrintingView {
  Q_OBJECT

 public:
  // At a scale below 1 every place, size and font is that much smaller, for a screen too small
  // for the window (see form::ScaleToFit).
  explicit Form1(drill::RandomSource& generator, double scale = 1.0, QWidget* parent = nullptr);
  // Fitted (see form::ScaleToFit) to the screen that Qt chose for it, and fitted again whenever
  // it comes onto another screen or the available area of its screen changes.
  struct FittedToScreen {};
  Form1(drill::RandomSource& generator, FittedToScreen, QWidget* parent = nullptr);

  void SetBoxText(drill::Box box, const std::string& text) override;
  std::string GetBoxText(drill::Box box) const override;
  // Both end the drill by throwing form::DrillAbandoned, should the window be destroyed or the
  // application quit while they wait.
  std::string AskText(const std::string& prompt, const std::string& title) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;

  const PrintArea& Printed() const { return surface_->Printed(); }
  double Scale() const { return scale_; }
  // The prompt or the question that a drill waits in; null between drills.
  QDialog* OpenDialog() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Makes everything but places, sizes and fonts, which Layout gives.
  Form1(drill::RandomSource& generator, QWidget* parent);
  QWidget* AddControl(const form::Control& control);
  // Places, sizes and fonts every control, the print area and the window at the scale.
  void Layout(double scale);
  void LayOutControl(const form::Control& control, QWidget& widget);
  QRect PlaceOf(const form::Control& control) const;
  // Fits the window to its screen now, and whenever that screen's available area changes.
  void FollowScreen();
  void FitToScreen();
  QLineEdit* BoxWidget(drill::Box box) const;
  // Says the question whose addends were written since it last did, if any.
  void AnnounceNewQuestion();
  TextPrompt& Prompt();
  YesNoBox& Question();

  void RunDrill() override;
  form::PrintLog& Log() override { return surface_->Area().Log(); }
  void ShowPrinted(const form::Rect& dirty, std::size_t text_from) override;
  void ShowCleared(const std::u16string& removed) override;
  void Say(const std::string& spoken) override;

  drill::RandomSource& generator_;
  double scale_ = 0;  // none until the first layout
  PrintSurface* surface_;
  Announcer* announcer_;
  // The controls in the order of form::Controls().
  std::array<QWidget*, form::kControlCount> controls_{};
  QMetaObject::Connection screen_watch_;
  int questions_announced_ = 0;
  bool question_to_announce_ = false;
  std::array<QLineEdit*, drill::kAllBoxes.size()> boxes_{};
  // Made when a drill first asks, and kept: one of each serves every question.
  TextPrompt* prompt_ = nullptr;
  YesNoBox* question_ = nullptr;
};

}  // namespace quiz
