// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's window in a web page: the drill's view over a small seam to the page (Page), which
// the browser's document provides and a unit test fakes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drill/drill.h"
#include "drill/random_source.h"
#include "form/actions.h"
#include "form/description.h"

namespace web {

// The texts of the dialogs' buttons, as a Russian desktop shows them.
inline constexpr std::string_view kOkText = "ОК";
inline constexpr std::string_view kCancelText = "Отмена";
inline constexpr std::string_view kYesText = "Да";
inline constexpr std::string_view kNoText = "Нет";

// What the window needs of the page. Boxes are named as the description names them.
class Page {
 public:
  virtual ~Page() = default;
  virtual void SetBoxText(std::string_view name, const std::string& text) = 0;
  virtual std::string GetBoxText(std::string_view name) const = 0;
  // Draws the text at the print position and moves the position past it.
  virtual void Print(const std::string& text) = 0;
  // Moves the print position to the start of the next line.
  virtual void EndLine() = 0;
  virtual void ClearPrinted() = 0;
  // Gives one message to screen readers.
  virtual void Announce(const std::string& message) = 0;
  // Modal; the typed text on OK, the empty text on Cancel or Escape. The description says what
  // the prompt is about to a screen reader.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& description) = 0;
  // Modal; left only by Yes or No.
  virtual bool AskYesNo(const std::string& question, const std::string& title) = 0;
};

class WebForm final : public form::ButtonActions {
 public:
  WebForm(Page& page, drill::RandomSource& generator) : page_(page), generator_(generator) {}

  // A press of the control at that index of form::Controls(), whoever made it: nothing but a
  // button acts, and nothing acts while a drill runs.
  void Press(std::size_t control_index);

  void SetBoxText(drill::Box box, const std::string& text) override;
  std::string GetBoxText(drill::Box box) const override;
  void PrintText(const std::string& text) override;
  void PrintLine(const std::string& text) override;
  void PrintLabelAndNumber(const std::string& label, int number) override;
  void EndLine() override;
  std::string AskText(const std::string& prompt, const std::string& title) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;
  void ClearPrintArea() override;

 private:
  void RunDrill() override;
  // What one step showed is said as one message, since a screen reader keeps only the last of
  // several that come at once: sentences wait until the step ends or a dialog opens.
  void Say(std::string sentence);
  void Flush();

  Page& page_;
  drill::RandomSource& generator_;
  std::vector<std::string> pending_;
  int questions_announced_ = 0;
};

}  // namespace web
