// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_prompt.h"

#include "form/description.h"
#include "form/prompt_layout.h"
#include "form/scale.h"
#include "win32/accessible_names.h"
#include "win32/dialog_template.h"
#include "win32/wide_text.h"

namespace winquiz {
namespace {

enum : WORD { kPromptId = 100, kFieldId = 101 };

// Lives on AskText's stack for the whole modal loop; the dialog reads its texts and writes the
// reply here, through the pointer kept in DWLP_USER.
struct PromptState {
  const PromptTexts* texts;
  const AccessibleNames* names;
  std::wstring reply;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Stored so that later messages, which carry no pointer of their own, can reach the same
      // state.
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
      // The reply is read before EndDialog is called, while the field still holds the typed text.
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
      // Other commands are left to the dialog manager's default handling.
      return FALSE;
    case WM_DESTROY:
      // The value is zero until WM_INITDIALOG stores the pointer, so a dialog destroyed before
      // then has nothing registered to forget.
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
  // Without an owner, or when either rectangle cannot be read, the dialog stays where its template
  // placed it.
  if (owner == nullptr || !GetWindowRect(owner, &outer) || !GetWindowRect(dialog, &inner)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const LONG width = inner.right - inner.left;
  const LONG height = inner.bottom - inner.top;
  // Centring: an owner spanning x 100 to 500 with a dialog 200 wide gives (100 + 500 - 200) / 2 =
  // 200, so the dialog spans 200 to 400. That value goes to form::KeptWithin with the dialog's
  // width and the work area's left edge and width.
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

  // The reply starts empty; only the OK branch of PromptProc fills it.
  PromptState state{&texts, &names, {}};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 PromptProc, reinterpret_cast<LPARAM>(&state));
  // DialogBoxIndirectParamW returns the value given to EndDialog. Any other result, such as -1
  // when the dialog could not be created, gives nothing.
  if (result == IDOK) return std::move(state.reply);
  if (result == IDCANCEL) return std::wstring();
  return std::nullopt;
}

}  // namespace winquiz
