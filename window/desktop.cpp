// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSysInfo>

#include <malloc.h>
#include <png.h>

#include <cstddef>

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
  // A paste comes from the clipboard whole, megabytes of it, before its field cuts it. glibc
  // would raise its threshold for mapping a large block to the size of the last one freed and
  // keep the next ones in a heap it does not give back; held fixed, they go back when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

namespace {

// Decoded with libpng, which QtGui loads anyway: Qt's image reader would first load every image
// format plugin there is to ask it whether it reads PNG, which costs start-up time and memory.
QImage DecodePng(const QByteArray& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.constData(),
                                       static_cast<std::size_t>(png.size())) == 0) {
    return {};
  }
  // Format_ARGB32 holds each pixel as one 32-bit word, 0xAARRGGBB, in the machine's order.
  image.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage decoded(static_cast<int>(image.width), static_cast<int>(image.height),
                 QImage::Format_ARGB32);
  if (png_image_finish_read(&image, nullptr, decoded.bits(),
                            static_cast<png_int_32>(decoded.bytesPerLine()), nullptr) == 0) {
    png_image_free(&image);
    return {};
  }
  return decoded;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const QString& size : QDir(QStringLiteral(":/icon")).entryList(QDir::Files)) {
    QFile file(QStringLiteral(":/icon/") + size);
    if (file.open(QIODevice::ReadOnly))
      icon.addPixmap(QPixmap::fromImage(DecodePng(file.readAll())));
  }
  return icon;
}

double ScaleToFit(const QScreen* screen) {
  if (screen == nullptr) return 1.0;
  const QSize available = screen->availableGeometry().size();
  return form::ScaleToFit({available.width(), available.height()});
}

}  // namespace quiz
