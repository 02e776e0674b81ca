// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <malloc.h>

#include "form/scale.h"
#include "window/icon_images.h"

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
  // A paste comes from the clipboard whole, megabytes of it, before its field cuts it. glibc
  // would raise its threshold for mapping a large block to the size of the last one freed and
  // keep the next ones in a heap it does not give back; held fixed, they go back when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

// The pixels are decoded and premultiplied at build time, in the format of Qt's own pixmaps, so
// that the icon takes them as they are.
QIcon ProgramIcon() {
  QIcon icon;
  for (const IconImage& image : ProgramIconImages()) {
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels),
                                             image.width, image.height,
                                             image.width * static_cast<int>(sizeof *image.pixels),
                                             QImage::Format_ARGB32_Premultiplied)));
  }
  return icon;
}

double ScaleToFit(const QScreen* screen) {
  if (screen == nullptr) return 1.0;
  const QSize available = screen->availableGeometry().size();
  return form::ScaleToFit({available.width(), available.height()});
}

}  // namespace quiz
