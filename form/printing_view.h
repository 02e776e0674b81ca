// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's printing, once for every window layer: which texts, gaps and line ends each print
// makes in the print log, and what a screen reader is told of it. A layer gives its log, shows
// what changed, and says what it is told to.
#pragma once

#include <cstddef>
#include <string>

#include "form/actions.h"
#include "form/print_log.h"

namespace form {

class PrintingView : public ButtonActions {
 public:
  void PrintText(const std::string& text) final;
  void PrintLine(const std::string& text) final;
  void PrintLabelAndNumber(const std::string& label, int number) final;
  void EndLine() final;
  void ClearPrintArea() final;

 protected:
  // The layer's print log, measured in its print font.
  virtual PrintLog& Log() = 0;
  // The log's text from the offset on was printed in the rectangle.
  virtual void ShowPrinted(const Rect& dirty, std::size_t text_from) = 0;
  // The log forgot everything printed, which was the text given.
  virtual void ShowCleared(const std::u16string& removed) = 0;
  // What a screen reader is told of what was just printed or cleared.
  virtual void Say(const std::string& spoken) = 0;

 private:
  void Print(const std::string& text);
};

}  // namespace form
