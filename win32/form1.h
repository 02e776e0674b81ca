// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window on the Win32 API: ten number boxes, three captions and five buttons
// built from the window's description, over the print area, a child window of its own that
// paints what was printed and holds it as its text.
// It provides the drill's DrillView; Command1 runs a whole drill inside its click, waiting for
// the pupil only in modal dialogs.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "drill/drill.h"
#include "drill/random_source.h"
#include "form/description.h"
#include "form/printing_view.h"
#include "win32/accessible_names.h"
#include "win32/gdi.h"
#include "win32/print_area.h"

namespace winquiz {

class Form1 : public form::PrintingView {
 public:
  Form1(HINSTANCE instance, drill::RandomSource& generator);
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Shows the window and takes its messages until it is closed; the program's exit code.
  int Run(int show);

  void SetBoxText(drill::Box box, const std::string& text) override;
  std::string GetBoxText(drill::Box box) const override;
  // Both end the drill by throwing form::DrillAbandoned, should their dialog fail to open or
  // the program be told to quit while they wait.
  std::string AskText(const std::string& prompt, const std::string& title) override;
  bool AskYesNo(const std::string& question, const std::string& title) override;

  HWND Handle() const { return window_; }
  // The control made for the description's control of that index.
  HWND ControlHandle(std::size_t index) const { return controls_.at(index); }
  const PrintArea& Printed() const { return print_area_; }
  HWND PrintWindow() const { return print_window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) noexcept;
  static LRESULT CALLBACK PrintAreaProc(HWND window, UINT message, WPARAM wparam,
                                        LPARAM lparam) noexcept;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  void CreateControls();
  // Places, sizes and fonts for the monitor's density, shrunk further for a small screen; the
  // window goes where the desktop suggests, or stays where it is.
  void Layout(UINT dpi, const RECT* suggested);
  // The control's font at the window's scale, fitted to its width.
  Font FontFor(const form::Control& control, int width) const;
  void EraseSurface(HDC dc) const;
  void Paint() const;
  // EM_POSFROMCHAR's answer for the print area: the character's place, or -1.
  LRESULT PlaceOfCharacter(std::size_t offset) const;
  // What was printed, drawn into the context over the rectangle: for WM_PAINT and WM_PRINTCLIENT.
  void DrawPrinted(HDC dc, const RECT& exposed) const;
  void RunDrill() override;
  form::PrintLog& Log() override { return print_area_.Log(); }
  void ShowPrinted(const form::Rect& dirty, std::size_t text_from) override;
  void ShowCleared(const std::u16string& removed) override;
  void Say(const std::string& spoken) override;
  HWND Box(drill::Box box) const;
  bool IsButton(HWND control) const;

  HINSTANCE instance_;
  drill::RandomSource& generator_;
  AccessibleNames names_;
  const Brush surface_brush_;
  HWND window_ = nullptr;
  HWND print_window_ = nullptr;  // the surface under the controls that the print area paints
  std::array<HWND, form::kControlCount> controls_{};  // in the description's order
  std::vector<Font> control_fonts_;
  Font window_font_;
  PrintArea print_area_;
  double scale_ = 1.0;
  std::string spoken_print_;   // what a screen reader was told last of the print area
  HWND last_focus_ = nullptr;  // given back when the window is active again
};

}  // namespace winquiz
