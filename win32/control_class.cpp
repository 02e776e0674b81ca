// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/control_class.h"

namespace winquiz {

ControlClass ControlClassFor(const form::Control& control) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (control.kind) {
    case form::ControlKind::kButton:
      // Captions too wide for their buttons break between words.
      return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0};
    case form::ControlKind::kBox:
      return {L"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case form::ControlKind::kCaption:
      break;
  }
  // On one line, since each caption's font is fitted to its place; one in the window font,
  // whose line is taller than the caption, centred so that it shows whole.
  const DWORD centred = control.font ? 0 : SS_CENTERIMAGE;
  return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX | centred, 0};
}

}  // namespace winquiz
