// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility switched on as when a screen reader is running (Qt sends no accessibility events
// at all otherwise), with the test's own handler catching the events in place of a platform
// bridge.
#pragma once

#include <QAccessible>

namespace quiz::testing {

// Installs the handler and switches accessibility on; false where the platform has none.
[[nodiscard]] bool SwitchAccessibilityOn(QAccessible::UpdateHandler handler);

}  // namespace quiz::testing
