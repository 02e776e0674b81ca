// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's document as the web window's seam: the glue in page.js makes the elements, and these
// calls reach it. Only the WebAssembly build compiles this.
#pragma once

#include "web/web_form.h"

namespace web {

class DomPage final : public Page {
 public:
  // Lays the window out in the document from the description: its surface, every control in
  // tab order, the print area and the two dialogs.
  DomPage();

  void SetBoxText(std::string_view name, const std::string& text) override;
  std::string GetBoxText(std::string_view name) const override;
  void Print(const std::string& text) override;
  void EndLine() override;
  void ClearPrinted() override;
  void Announce(const std::string& message) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& description) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;
};

// Runs the window in the page with the generator, which lives as long as the page.
void RunPage(drill::RandomSource& generator);

}  // namespace web
