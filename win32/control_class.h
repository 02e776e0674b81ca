// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The standard Win32 control that shows each kind of the description's controls, with its styles.
#pragma once

#include <windows.h>

#include "form/description.h"

namespace winquiz {

struct ControlClass {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

ControlClass ControlClassFor(const form::Control& control);

}  // namespace winquiz
