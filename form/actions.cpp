#include "form/actions.h"

#include <string>

namespace form {

void ButtonActions::Act(Action action) {
  switch (action) {
    case Action::kRunDrill:
      RunDrill();
      break;
    case Action::kClearPrintArea:
      ClearPrintArea();
      break;
    default:
      for (const std::string_view line : LinesPrintedBy(action)) PrintLine(std::string(line));
      break;
  }
}

}  // namespace form
