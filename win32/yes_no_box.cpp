// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/yes_no_box.h"

#include <array>
#include <string_view>

#include "win32/accessible_names.h"
#include "win32/text_prompt.h"

namespace winquiz {
namespace {

// The property of a watched box that holds its watch.
constexpr wchar_t kWatchProperty[] = L"FractionDrillBoxWatch";

// A message box with Yes and No has no Cancel, so Windows ignores Escape and its close button.
// Other implementations of the API end it with IDCANCEL for both: the box is given a window
// procedure that drops them, which on Windows changes nothing. Watches nest: the newest one
// takes the next box, and each box finds its own watch through the box itself.
class BoxWatch {
 public:
  BoxWatch(HWND owner, const std::wstring& description, const AccessibleNames& names)
      : owner_(owner),
        description_(description),
        names_(names),
        previous_(current_),
        hook_(SetWindowsHookExW(WH_CBT, &BoxWatch::Hook, nullptr, GetCurrentThreadId())) {
    current_ = this;
  }
  ~BoxWatch() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    current_ = previous_;
  }
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

 private:
  static bool IsMessageBox(HWND window) {
    std::array<wchar_t, 8> name{};
    return GetClassNameW(window, name.data(), static_cast<int>(name.size())) > 0 &&
           std::wstring_view(name.data()) == L"#32770";
  }

  // Takes the box as it is first activated: placed over the owner, its close button greyed and
  // its cancel commands dropped.
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    BoxWatch* watch = current_;
    if (watch != nullptr && code == HCBT_ACTIVATE && watch->box_ == nullptr) {
      HWND box = reinterpret_cast<HWND>(wparam);
      if (IsMessageBox(box) && GetPropW(box, kWatchProperty) == nullptr) {
        watch->box_ = box;
        SetPropW(box, kWatchProperty, watch);
        CentreOver(box, watch->owner_);
        watch->names_.Set(box, AccessibleProperty::kDescription, watch->description_);
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        watch->box_procedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxWatch::Box)));
      }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static LRESULT CALLBACK Box(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto* watch = static_cast<const BoxWatch*>(GetPropW(box, kWatchProperty));
    if (watch == nullptr) return DefDlgProcW(box, message, wparam, lparam);
    const bool cancel = (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) ||
                        (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_CLOSE) ||
                        message == WM_CLOSE;
    if (cancel) return 0;
    if (message == WM_DESTROY) watch->names_.Forget(box);
    if (message == WM_NCDESTROY) RemovePropW(box, kWatchProperty);
    return CallWindowProcW(watch->box_procedure_, box, message, wparam, lparam);
  }

  static thread_local BoxWatch* current_;
  HWND owner_;
  const std::wstring& description_;
  const AccessibleNames& names_;
  BoxWatch* const previous_;
  HHOOK hook_;
  HWND box_ = nullptr;
  WNDPROC box_procedure_ = nullptr;
};

thread_local BoxWatch* BoxWatch::current_ = nullptr;

}  // namespace

std::optional<bool> AskYesNo(HWND owner, const std::wstring& question, const std::wstring& title,
                             const std::wstring& description, const AccessibleNames& names) {
  const BoxWatch watch(owner, description, names);
  const int answer = MessageBoxW(owner, question.c_str(), title.c_str(),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_APPLMODAL);
  if (answer == IDYES) return true;
  if (answer == IDNO) return false;
  return std::nullopt;
}

}  // namespace winquiz
