// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/form1.h"

#include <optional>

#include "form/scale.h"
#include "form/spoken.h"
#include "win32/control_class.h"
#include "win32/dpi.h"
#include "win32/resources.h"
#include "win32/text_prompt.h"
#include "win32/wide_text.h"
#include "win32/yes_no_box.h"

namespace winquiz {
namespace {

constexpr wchar_t kWindowClass[] = L"FractionDrillForm1";
// The print area is a child window under the controls, so that its text is what it printed, as
// a screen reader or any other program reads it (WM_GETTEXT).
constexpr wchar_t kPrintAreaClass[] = L"FractionDrillPrintArea";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;
// Control identifiers start above IDOK and IDCANCEL, which the dialog keys send to the window.
constexpr int kFirstControlId = 1000;

// The box's control in the description's order, which is also the order of controls_.
std::size_t IndexOf(drill::Box box) {
  return static_cast<std::size_t>(&form::ControlFor(box) - form::Controls().data());
}

void Register(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, bool with_icon) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  if (with_icon) {
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(FRACTION_DRILL_ICON));
    window_class.hIconSm = window_class.hIcon;
  }
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.lpszClassName = name;
  RegisterClassExW(&window_class);
}

RECT Outer(const form::Size& client, UINT dpi) {
  return WindowRectFor({0, 0, client.width, client.height}, kWindowStyle, kWindowExStyle, dpi);
}

// The frame and the monitor's work area in pixels of a 96-dpi screen, as the description's
// scaling takes them.
double FitScale(HMONITOR monitor, UINT dpi) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return 1.0;
  const auto to_96 = [dpi](LONG pixels) {
    return static_cast<int>(pixels * 96 / static_cast<LONG>(dpi));
  };
  const RECT frame = Outer({0, 0}, dpi);
  return form::ScaleToFit(
      {to_96(info.rcWork.right - info.rcWork.left), to_96(info.rcWork.bottom - info.rcWork.top)},
      {to_96(frame.right - frame.left), to_96(frame.bottom - frame.top)});
}

}  // namespace

Form1::Form1(HINSTANCE instance, drill::RandomSource& generator)
    : instance_(instance),
      generator_(generator),
      surface_brush_(CreateSolidBrush(ToColorRef(form::kSurfaceColour))) {
  Register(instance, kWindowClass, &Form1::WindowProc, true);
  Register(instance, kPrintAreaClass, &Form1::PrintAreaProc, false);
  const std::wstring title = Wide(form::kWindowTitle);
  CreateWindowExW(kWindowExStyle, kWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return;
  CreateControls();
  Layout(DpiOf(window_), nullptr);
}

Form1::~Form1() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Form1::CreateControls() {
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& control = controls[i];
    const ControlClass made = ControlClassFor(control);
    const std::wstring caption = Wide(control.caption);
    const auto id = static_cast<INT_PTR>(kFirstControlId) + static_cast<INT_PTR>(i);
    HWND handle =
        CreateWindowExW(made.ex_style, made.window_class, caption.c_str(), made.style, 0, 0, 0, 0,
                        window_, reinterpret_cast<HMENU>(id), instance_, nullptr);
    // It bounds what the pupil types or pastes; WM_SETTEXT, which sets the drill's texts,
    // ignores it.
    if (control.kind == form::ControlKind::kBox) {
      SendMessageW(handle, EM_SETLIMITTEXT, form::kLongestReply, 0);
    }
    names_.Set(handle, AccessibleProperty::kName, Wide(control.accessible_name));
    controls_[i] = handle;
  }
  // Made last, it lies under every control; it clips its painting to stay under them.
  print_window_ = CreateWindowExW(0, kPrintAreaClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  0, 0, 0, 0, window_, nullptr, instance_, nullptr);
}

void Form1::Layout(UINT dpi, const RECT* suggested) {
  const HMONITOR monitor = suggested != nullptr
                               ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                               : MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
  scale_ = dpi / 96.0 * FitScale(monitor, dpi);

  const form::Size client = form::Scaled(form::kClientSize, scale_);
  if (suggested != nullptr) {
    // Where Windows put the window for its new density, as given: the rectangle lies on the
    // monitor of that density, and a window moved or resized by the program could fall back
    // onto the old monitor and change density again, to and fro.
    SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    RECT place{};
    GetWindowRect(window_, &place);
    const RECT outer = Outer(client, dpi);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    // Wholly on the monitor, wherever the desktop first put it.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& work = info.rcWork;
    const int left = form::KeptWithin(place.left, width, work.left, work.right - work.left);
    const int top = form::KeptWithin(place.top, height, work.top, work.bottom - work.top);
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Only the size is corrected, and only where the client area did not come out right: the
  // frame may not be the one that the density's metrics foretold (wine keeps its own), and
  // Windows scales the old rectangle by the densities' ratio, where the window was fitted to
  // its old monitor and now fits the new one by another scale.
  RECT actual{};
  GetClientRect(window_, &actual);
  if (actual.right != client.width || actual.bottom != client.height) {
    RECT window{};
    GetWindowRect(window_, &window);
    SetWindowPos(window_, nullptr, 0, 0, window.right - window.left + client.width - actual.right,
                 window.bottom - window.top + client.height - actual.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  MoveWindow(print_window_, 0, 0, client.width, client.height, TRUE);
  std::vector<Font> fonts;
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& control = controls[i];
    const form::Rect scaled = form::Scaled(control.place, scale_);
    fonts.push_back(FontFor(control, scaled.width));
    MoveWindow(controls_[i], scaled.left, scaled.top, scaled.width, scaled.height, TRUE);
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts.back().get()), TRUE);
  }
  // The old fonts go only once no control uses them.
  control_fonts_ = std::move(fonts);
  // What was printed stays, drawn at the new scale; the old font goes once nothing holds it.
  Font window_font = MakeFont(form::kWindowFont, scale_);
  print_area_.SetFont(window_font.get(), scale_);
  window_font_ = std::move(window_font);
  InvalidateRect(window_, nullptr, TRUE);
}

Font Form1::FontFor(const form::Control& control, int width) const {
  const form::Font font = control.font.value_or(form::kWindowFont);
  switch (control.kind) {
    case form::ControlKind::kButton:
      // Room inside the button's border and margins, which are some 5 pixels on each side.
      return MakeFittedFont(font, scale_, Wide(control.caption),
                            width - form::ScaledPixels(10, scale_), Fit::kEachWord);
    case form::ControlKind::kCaption:
      return MakeFittedFont(font, scale_, Wide(control.caption), width, Fit::kWholeText);
    case form::ControlKind::kBox:
      break;
  }
  return MakeFont(font, scale_);
}

int Form1::Run(int show) {
  if (window_ == nullptr) return 1;
  ShowWindow(window_, show);
  UpdateWindow(window_);
  SetFocus(controls_.front());
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Enter presses the focused button, as Space does; no button is the window's default, so
    // Enter in a box does nothing.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && IsButton(message.hwnd)) {
      SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      continue;
    }
    // Tab and Shift+Tab move through the controls in their order, as in a dialog.
    if (window_ != nullptr && IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT CALLBACK Form1::PrintAreaProc(HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam) noexcept {
  const auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // a click on it is a click on the window's surface
    case WM_ERASEBKGND:
      if (form == nullptr) break;
      form->EraseSurface(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_PAINT:
      if (form == nullptr) break;
      form->Paint();
      return 0;
    case EM_POSFROMCHAR:
      // As an edit control answers it, so that a reader of the window finds where each printed
      // character stands: x and y in the low and high words, or -1 outside the text.
      if (form == nullptr) break;
      return form->PlaceOfCharacter(static_cast<std::size_t>(wparam));
    // What PrintWindow and other captures ask for: the same drawing as a paint's.
    case WM_PRINTCLIENT: {
      if (form == nullptr) break;
      const auto dc = reinterpret_cast<HDC>(wparam);
      if ((lparam & PRF_ERASEBKGND) != 0) form->EraseSurface(dc);
      RECT client{};
      GetClientRect(window, &client);
      form->DrawPrinted(dc, client);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Form1::PlaceOfCharacter(std::size_t offset) const {
  const auto place = print_area_.Log().CharacterRect(offset);
  if (!place || place->left < 0 || place->left > 0xFFFF || place->top > 0xFFFF) return -1;
  return MAKELRESULT(place->left, place->top);
}

void Form1::EraseSurface(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillRect(dc, &client, surface_brush_.get());
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int index = LOWORD(wparam) - kFirstControlId;
      const auto& controls = form::Controls();
      if (HIWORD(wparam) == BN_CLICKED && index >= 0 && index < static_cast<int>(controls.size())) {
        Act(controls[static_cast<std::size_t>(index)].action);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      EraseSurface(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) last_focus_ = focus;
      } else if (last_focus_ != nullptr) {
        SetFocus(last_focus_);
      }
      return 0;
    case WM_DPICHANGED:
      Layout(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      if (MayClose()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      for (HWND control : controls_) names_.Forget(control);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void Form1::Paint() const {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(print_window_, &paint);
  DrawPrinted(dc, paint.rcPaint);
  EndPaint(print_window_, &paint);
}

void Form1::DrawPrinted(HDC dc, const RECT& exposed) const {
  const Selection font(dc, window_font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(form::kTextColour));
  print_area_.Paint(dc, exposed);
}

void Form1::ShowPrinted(const form::Rect& dirty, std::size_t) {
  const RECT rect{dirty.left, dirty.top, dirty.Right(), dirty.Bottom()};
  InvalidateRect(print_window_, &rect, TRUE);
  SetWindowTextW(print_window_, WideData(print_area_.Log().Text()));
}

void Form1::ShowCleared(const std::u16string&) {
  InvalidateRect(print_window_, nullptr, TRUE);
  SetWindowTextW(print_window_, L"");
}

// The yes/no question follows a verdict, which a screen reader hears with it.
void Form1::Say(const std::string& spoken) { spoken_print_ = spoken; }

HWND Form1::Box(drill::Box box) const { return controls_[IndexOf(box)]; }

bool Form1::IsButton(HWND control) const {
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls_[i] == control) return controls[i].kind == form::ControlKind::kButton;
  }
  return false;
}

void Form1::SetBoxText(drill::Box box, const std::string& text) {
  SetWindowTextW(Box(box), Wide(text).c_str());
}

std::string Form1::GetBoxText(drill::Box box) const { return Utf8(WindowText(Box(box))); }

std::string Form1::AskText(const std::string& prompt, const std::string& title) {
  const PromptTexts texts{Wide(prompt), Wide(title),
                          Wide(form::QuestionDescription(form::AddendsShownIn(*this)))};
  const std::optional<std::wstring> reply = winquiz::AskText(window_, texts, names_);
  if (!reply) throw form::DrillAbandoned();
  return Utf8(*reply);
}

bool Form1::AskYesNo(const std::string& question, const std::string& title) {
  const std::optional<bool> yes =
      winquiz::AskYesNo(window_, Wide(question), Wide(title), Wide(spoken_print_), names_);
  if (!yes) throw form::DrillAbandoned();
  return *yes;
}

// Act keeps it the only drill, and ends it quietly when it is abandoned (form::DrillAbandoned).
void Form1::RunDrill() { drill::Drill(*this, generator_); }

}  // namespace winquiz
