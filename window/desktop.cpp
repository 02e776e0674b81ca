#include "window/desktop.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "form/scale.h"

namespace quiz {

void PrepareForDesktop() {
  const bool wayland_session =
      qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (wayland_session && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("DISPLAY")) {
    // Qt tries the platforms in turn, so Wayland still serves where X11 cannot be reached.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
  }
  QGuiApplication::setDesktopFileName(QStringLiteral(FRACTION_DRILL_APP_ID));
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const QString& size : QDir(QStringLiteral(":/icon")).entryList(QDir::Files)) {
    icon.addFile(QStringLiteral(":/icon/") + size);
  }
  return icon;
}

double ScaleToFit(const QScreen* screen) {
  if (screen == nullptr) return 1.0;
  const QSize available = screen->availableGeometry().size();
  return form::ScaleToFit({available.width(), available.height()});
}

}  // namespace quiz
