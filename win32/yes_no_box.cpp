// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/yes_no_box.h"

#include "form/prompt_layout.h"
#include "win32/accessible_names.h"
#include "win32/dialog_template.h"
#include "win32/text_prompt.h"

namespace winquiz {
namespace {

// Ids for the icon and question statics, kept apart from IDYES and IDNO, which the buttons use.
enum : WORD { kIconId = 100, kQuestionId = 101 };

// Points at AskYesNo's own arguments, which outlive the modal loop that reads them.
struct QuestionState {
  const std::wstring* question;
  const std::wstring* title;
  const std::wstring* description;
  const AccessibleNames* names;
};

INT_PTR CALLBACK QuestionProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Stored so that WM_DESTROY can find the names to forget.
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto& state = *reinterpret_cast<const QuestionState*>(lparam);
      SetWindowTextW(dialog, state.title->c_str());
      SetDlgItemTextW(dialog, kQuestionId, state.question->c_str());
      SetDlgItemTextW(dialog, IDYES, ButtonCaption(IDYES).c_str());
      SetDlgItemTextW(dialog, IDNO, ButtonCaption(IDNO).c_str());
      // A shared system icon, which is never destroyed.
      SendDlgItemMessageW(dialog, kIconId, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
      // Tells the dialog manager that Yes is the default, so Enter presses it and DM_GETDEFID
      // reports it.
      SendMessageW(dialog, DM_SETDEFID, IDYES, 0);
      // As a message box with Yes and No: its close button greyed, since only they answer.
      EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
      state.names->Set(dialog, AccessibleProperty::kDescription, *state.description);
      CentreOver(dialog, GetWindow(dialog, GW_OWNER));
      // Plays the sound of a question message box as the box appears.
      MessageBeep(MB_ICONQUESTION);
      return TRUE;  // the focus goes to Yes, the first control that takes it
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDYES || LOWORD(wparam) == IDNO) {
        // The button's id becomes DialogBoxIndirectParamW's result, which AskYesNo turns into true
        // or false.
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      // Escape, the close button and Alt+F4 all come as IDCANCEL: the question stays.
      return LOWORD(wparam) == IDCANCEL ? TRUE : FALSE;
    case WM_DESTROY:
      if (const auto* state =
              reinterpret_cast<const QuestionState*>(GetWindowLongPtrW(dialog, DWLP_USER))) {
        // Undoes the description set at WM_INITDIALOG; the pointer is zero if the dialog is
        // destroyed before then.
        state->names->Forget(dialog);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<bool> AskYesNo(HWND owner, const std::wstring& question, const std::wstring& title,
                             const std::wstring& description, const AccessibleNames& names) {
  const form::QuestionLayout& layout = form::kQuestionLayout;
  DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        layout.dialog);
  // The icon static is empty in the template; WM_INITDIALOG gives it the question icon.
  dialog.AddControl(kStaticClass, kIconId, SS_ICON, layout.icon);
  dialog.AddControl(kStaticClass, kQuestionId, SS_LEFT | SS_NOPREFIX, layout.question);
  dialog.AddControl(kButtonClass, IDYES, BS_DEFPUSHBUTTON | WS_TABSTOP, layout.yes);
  dialog.AddControl(kButtonClass, IDNO, BS_PUSHBUTTON | WS_TABSTOP, layout.no);

  // Lives in this stack frame until the dialog returns, so the pointer passed in stays valid for
  // every message.
  QuestionState state{&question, &title, &description, &names};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 QuestionProc, reinterpret_cast<LPARAM>(&state));
  if (result == IDYES) return true;
  if (result == IDNO) return false;
  // Anything but IDYES or IDNO, such as -1 when the dialog could not be created, gives nothing.
  return std::nullopt;
}

}  // namespace winquiz
