// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/actions.h"

#include <string>

namespace form {

void ButtonActions::Act(Action action) noexcept {
  if (drill_running_) return;
  switch (action) {
    case Action::kRunDrill:
      RunOneDrill();
      break;
    case Action::kClearPrintArea:
      ClearPrintArea();
      break;
    default:
      for (const std::string_view line : LinesPrintedBy(action)) PrintLine(std::string(line));
      break;
  }
}

void ButtonActions::RunOneDrill() {
  const std::weak_ptr<const bool> alive = alive_;
  drill_running_ = true;
  try {
    RunDrill();
  } catch (const DrillAbandoned&) {
    // The window, if it is still there, waits again.
  }
  if (!alive.expired()) drill_running_ = false;
}

}  // namespace form
