// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's own dialogs are made of: a dialog template built in memory, and the
// desktop's own captions for the standard buttons.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "form/description.h"

namespace winquiz {

// The predefined window classes by their atoms, as a dialog template names them.
enum : WORD { kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082 };

// A DLGTEMPLATE header with its font and no title (it is set when the dialog opens), then one
// DLGITEMTEMPLATE per control, each on a DWORD boundary. Places are in dialog units.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, form::Size size);

  void AddControl(WORD class_atom, WORD id, DWORD style, const form::Rect& place,
                  const wchar_t* text = L"");

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Add(WORD word) { words_.push_back(word); }
  void AddPlace(const form::Rect& place);
  void AddText(const wchar_t* text);

  // WORDs keep the template aligned as DLGTEMPLATE needs; the vector's storage is aligned for
  // any fundamental type.
  std::vector<WORD> words_;
  std::size_t count_at_ = 0;
};

// The desktop's own caption for a standard button (IDOK, IDCANCEL, IDYES, IDNO), in its
// language: the one its message boxes show.
std::wstring ButtonCaption(int button);

}  // namespace winquiz
