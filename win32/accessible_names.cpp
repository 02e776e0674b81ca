// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/accessible_names.h"

// The property and class identifiers are defined in this unit.
#include <initguid.h>
//
#include <objbase.h>
#include <oleacc.h>

#include <array>

namespace winquiz {
namespace {

// Any property other than kName maps to the description.
const MSAAPROPID& PropertyId(AccessibleProperty property) {
  return property == AccessibleProperty::kName ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION;
}

}  // namespace

AccessibleNames::AccessibleNames() {
  // A success, including S_FALSE on a thread whose apartment is already initialised, must be
  // balanced by CoUninitialize. A failure such as a different apartment mode leaves the flag
  // false, so the destructor skips it.
  com_initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  void* services = nullptr;
  // If the service cannot be created, services_ stays null, and Set and Forget then do nothing.
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, &services))) {
    services_ = static_cast<IAccPropServices*>(services);
  }
}

AccessibleNames::~AccessibleNames() {
  if (services_ != nullptr) services_->Release();
  if (com_initialised_) CoUninitialize();
}

void AccessibleNames::Set(HWND control, AccessibleProperty property,
                          const std::wstring& text) const {
  if (services_ == nullptr || control == nullptr) return;
  services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PropertyId(property), text.c_str());
}

void AccessibleNames::Forget(HWND control) const {
  if (services_ == nullptr || control == nullptr) return;
  // Both properties that Set can write are cleared in one call.
  const std::array<MSAAPROPID, 2> properties = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
  services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            properties.data(), static_cast<int>(properties.size()));
}

}  // namespace winquiz
