// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialog_template.h"

namespace winquiz {

DialogTemplate::DialogTemplate(DWORD style, form::Size size) {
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

void DialogTemplate::AddControl(WORD class_atom, WORD id, DWORD style, const form::Rect& place,
                                const wchar_t* text) {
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

void DialogTemplate::AddPlace(const form::Rect& place) {
  for (const int value : {place.left, place.top, place.width, place.height}) {
    Add(static_cast<WORD>(value));
  }
}

void DialogTemplate::AddText(const wchar_t* text) {
  for (; *text != L'\0'; ++text) Add(static_cast<WORD>(*text));
  Add(0);
}

// Windows gives the caption through MB_GetString or user32's strings (800 for OK, then Cancel,
// Abort, Retry, Ignore, Yes, No); where neither has it, the desktop's language picks between
// Russian and English.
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
  switch (button) {
    case IDOK:
      return russian ? L"ОК" : L"OK";
    case IDYES:
      return russian ? L"Да" : L"Yes";
    case IDNO:
      return russian ? L"Нет" : L"No";
    default:
      return russian ? L"Отмена" : L"Cancel";
  }
}

}  // namespace winquiz
