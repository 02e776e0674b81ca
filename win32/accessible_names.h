// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Names and descriptions that a screen reader reads for a control, given through Windows'
// dynamic annotation (IAccPropServices) on top of what the control says of itself.
#pragma once

#include <windows.h>

#include <string>

struct IAccPropServices;

namespace winquiz {

enum class AccessibleProperty { kName, kDescription };

// Holds the annotation service, inside a COM apartment of the thread's own, for as long as it
// lives. Where the service cannot be had, it annotates nothing and the controls say what they
// say of themselves.
class AccessibleNames {
 public:
  AccessibleNames();
  ~AccessibleNames();
  AccessibleNames(const AccessibleNames&) = delete;
  AccessibleNames& operator=(const AccessibleNames&) = delete;

  bool Available() const { return services_ != nullptr; }
  void Set(HWND control, AccessibleProperty property, const std::wstring& text) const;
  // Drops the control's annotations, which would otherwise outlive it.
  void Forget(HWND control) const;

 private:
  bool com_initialised_ = false;
  IAccPropServices* services_ = nullptr;
};

}  // namespace winquiz
