// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_prompt.h"

#include <cstdint>
#include <vector>

#include "form/description.h"
#include "form/prompt_layout.h"
#include "form/scale.h"
#include "win32/accessible_names.h"
#include "win32/wide_text.h"

namespace winquiz {
namespace {

enum : WORD { kPromptId = 100, kFieldId = 101 };

// The predefined window classes by their atoms, as a dialog template names them.
enum : WORD { kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082 };

// A dialog template built in memory: a DLGTEMPLATE header with its title and font, then one
// DLGITEMTEMPLATE per control, each on a DWORD boundary. Places are in dialog units.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, form::Size size) {
    Add(LOWORD(style));
    Add(HIWORD(style));
    Add(0);  // extended style
    Add(0);
    count_at_ = words_.size();
    Add(0);  // number of controls, counted as they are added
    AddPlace({0, 0, size.width, size.height});
    Add(0);  // no menu
    Add(0);  // the standard dialog class
    Add(0);  // no title: it is set when the dialog opens
    Add(8);  // the dialog font's points
    AddText(L"MS Shell Dlg");
  }

  void AddControl(WORD class_atom, WORD id, DWORD style, const form::Rect& place,
                  const wchar_t* text = L"") {
    if (words_.size() % 2 != 0) Add(0);  // DWORD alignment
    Add(LOWORD(style | WS_CHILD | WS_VISIBLE));
    Add(HIWORD(style | WS_CHILD | WS_VISIBLE));
    Add(0);  // extended style
    Add(0);
    AddPlace(place);
    Add(id);
    Add(0xFFFF);
    Add(class_atom);
    AddText(text);
    Add(0);  // no creation data
    ++words_[count_at_];
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Add(WORD word) { words_.push_back(word); }
  void AddPlace(const form::Rect& place) {
    for (const int value : {place.left, place.top, place.width, place.height}) {
      Add(static_cast<WORD>(value));
    }
  }
  void AddText(const wchar_t* text) {
    for (; *text != L'\0'; ++text) Add(static_cast<WORD>(*text));
    Add(0);
  }

  // WORDs keep the template aligned as DLGTEMPLATE needs; the vector's storage is aligned for
  // any fundamental type.
  std::vector<WORD> words_;
  std::size_t count_at_ = 0;
};

// The desktop's own caption for OK or Cancel, in its language: the one its message boxes show.
// Windows gives it through MB_GetString or user32's strings; where neither has it, the desktop's
// language picks between Russian and English.
std::wstring ButtonCaption(int button) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using MbGetString = LPCWSTR(WINAPI*)(UINT);
  const auto get_string = reinterpret_cast<MbGetString>(
      reinterpret_cast<void*>(GetProcAddress(user32, "MB_GetString")));
  if (get_string != nullptr) {
    if (const wchar_t* text = get_string(static_cast<UINT>(button - 1)); text != nullptr && *text) {
      return text;
    }
  }
  const wchar_t* text = nullptr;
  const int length =
      LoadStringW(user32, static_cast<UINT>(800 + button - 1), reinterpret_cast<LPWSTR>(&text), 0);
  if (length > 0 && text != nullptr) return std::wstring(text, static_cast<std::size_t>(length));
  const bool russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
  if (button == IDOK) return russian ? L"ОК" : L"OK";
  return russian ? L"Отмена" : L"Cancel";
}

struct PromptState {
  const PromptTexts* texts;
  const AccessibleNames* names;
  std::wstring reply;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto& state = *reinterpret_cast<PromptState*>(lparam);
      SetWindowTextW(dialog, state.texts->title.c_str());
      SetDlgItemTextW(dialog, kPromptId, state.texts->prompt.c_str());
      SetDlgItemTextW(dialog, IDOK, ButtonCaption(IDOK).c_str());
      SetDlgItemTextW(dialog, IDCANCEL, ButtonCaption(IDCANCEL).c_str());
      SendDlgItemMessageW(dialog, kFieldId, EM_SETLIMITTEXT, form::kLongestReply, 0);
      state.names->Set(dialog, AccessibleProperty::kDescription, state.texts->description);
      CentreOver(dialog, GetWindow(dialog, GW_OWNER));
      return TRUE;  // the focus goes to the entry field, the first control that takes it
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        auto& state = *reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        state.reply = WindowText(GetDlgItem(dialog, kFieldId));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Cancel, Escape and the close button all come as IDCANCEL.
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (const auto* state =
              reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER))) {
        state->names->Forget(dialog);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void CentreOver(HWND dialog, HWND owner) {
  RECT outer{};
  RECT inner{};
  if (owner == nullptr || !GetWindowRect(owner, &outer) || !GetWindowRect(dialog, &inner)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const LONG width = inner.right - inner.left;
  const LONG height = inner.bottom - inner.top;
  const int left = form::KeptWithin((outer.left + outer.right - width) / 2, width, work.left,
                                    work.right - work.left);
  const int top = form::KeptWithin((outer.top + outer.bottom - height) / 2, height, work.top,
                                   work.bottom - work.top);
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<std::wstring> AskText(HWND owner, const PromptTexts& texts,
                                    const AccessibleNames& names) {
  const form::PromptLayout& layout = form::kPromptLayout;
  DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        layout.dialog);
  dialog.AddControl(kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX, layout.prompt);
  dialog.AddControl(kEditClass, kFieldId, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                    layout.field);
  dialog.AddControl(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, layout.ok);
  dialog.AddControl(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, layout.cancel);

  PromptState state{&texts, &names, {}};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 PromptProc, reinterpret_cast<LPARAM>(&state));
  if (result == IDOK) return std::move(state.reply);
  if (result == IDCANCEL) return std::wstring();
  return std::nullopt;
}

}  // namespace winquiz
