// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's buttons do, once for every window layer: a layer's window provides the
// drill's view, a drill run and the clearing, and its buttons call Act. The run state lives here
// too, so that every layer keeps one drill at a time whatever delivers a press: a mouse, a key,
// an accessibility action or a message from another program.
#pragma once

#include <memory>

#include "drill/drill.h"
#include "form/description.h"

namespace form {

// Thrown by a layer's AskText or AskYesNo when its dialog's wait ended without an answer: the
// window was destroyed, or the application is quitting. It unwinds the drill, which holds nothing
// that needs more than its destructors, up to Act.
struct DrillAbandoned {};

class ButtonActions : public drill::DrillView {
 public:
  ButtonActions() = default;
  ButtonActions(const ButtonActions&) = delete;
  ButtonActions& operator=(const ButtonActions&) = delete;

  // Does what a button with that action does when it is pressed, unless a drill runs: a press
  // that reaches the window while a drill waits in a dialog does nothing. Any exception but
  // DrillAbandoned ends the program here rather than cross the toolkit's event dispatch.
  void Act(Action action) noexcept;

  bool DrillRunning() const { return drill_running_; }
  // A drill waits in a modal dialog; it has no way out but its own answers.
  bool MayClose() const { return !drill_running_; }

  // Erases everything printed and puts the print position back at the top-left corner.
  virtual void ClearPrintArea() = 0;

 protected:
  // Runs one whole drill with the window as its view.
  virtual void RunDrill() = 0;

 private:
  void RunOneDrill();

  bool drill_running_ = false;
  // Gone with the object: a drill abandoned because its window was destroyed from inside a
  // dialog returns to an Act whose object may no longer exist.
  const std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace form
