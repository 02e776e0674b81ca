// What the window's buttons do, once for every window layer: a layer's window provides the
// drill's view, a drill run and the clearing, and its buttons call Act.
#pragma once

#include "drill/drill.h"
#include "form/description.h"

namespace form {

class ButtonActions : public drill::DrillView {
 public:
  // Does what a button with that action does when it is clicked.
  void Act(Action action);

  // Erases everything printed and puts the print position back at the top-left corner.
  virtual void ClearPrintArea() = 0;

 protected:
  // Runs one whole drill with the window as its view.
  virtual void RunDrill() = 0;
};

}  // namespace form
