// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/printing_view.h"

#include "form/spoken.h"

namespace form {

void PrintingView::Print(const std::string& text) {
  PrintLog& log = Log();
  const std::size_t from = log.Text().size();
  const Rect dirty = log.Print(Utf16(text));
  ShowPrinted(dirty, from);
}

// A verdict is said with the right answer, which the expected boxes show by then.
void PrintingView::PrintText(const std::string& text) {
  Print(text);
  Log().SkipGap();
  Say(SpokenPrintedText(text, *this));
}

void PrintingView::PrintLine(const std::string& text) {
  Print(text);
  Log().EndLine();
  Say(Sentence(text));
}

void PrintingView::PrintLabelAndNumber(const std::string& label, int number) {
  const std::string digits = std::to_string(number);
  Print(label);
  Log().SkipGap();
  Print(digits);
  Log().EndLine();
  Say(Sentence(label + " " + digits));
}

void PrintingView::EndLine() { Log().EndLine(); }

void PrintingView::ClearPrintArea() {
  PrintLog& log = Log();
  const std::u16string removed = log.Text();
  log.Clear();
  ShowCleared(removed);
  Say(std::string(kClearedMessage));
}

}  // namespace form
