// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_on.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quiz::testing {

bool SwitchAccessibilityOn(QAccessible::UpdateHandler handler) {
  // Installed before switching on, so no event sent after activation misses the handler.
  QAccessible::installUpdateHandler(handler);
  // Reached through Qt's private API; null where the platform offers no accessibility.
  QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (platform == nullptr) return false;
  platform->setActive(true);
  // Whether Qt now counts accessibility as active, the only state in which it sends events.
  return QAccessible::isActive();
}

}  // namespace quiz::testing
