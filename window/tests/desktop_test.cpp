// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the program asks Qt for, from the session it starts in, and the name its windows
// carry.
#include <QGuiApplication>
#include <QTest>

#include "window/desktop.h"

namespace {

// Sets the variable, or removes it for a null value.
void SetVariable(const char* name, const char* value) {
  // A null value clears the variable, so an empty column in a data row means the variable is
  // absent rather than set to an empty string.
  if (value == nullptr) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the session variables and any QT_QPA_PLATFORM set beforehand. The program's
  // list "xcb;wayland" is expected only when a Wayland display and an X11 DISPLAY both exist and
  // no platform was chosen. Rows without DISPLAY, X11 sessions, or a platform the user chose keep
  // the value as it was.
  void platformFollowsTheSession_data() {
    QTest::addColumn<QByteArray>("session");   // XDG_SESSION_TYPE
    QTest::addColumn<QByteArray>("wayland");   // WAYLAND_DISPLAY
    QTest::addColumn<QByteArray>("x11");       // DISPLAY
    QTest::addColumn<QByteArray>("chosen");    // QT_QPA_PLATFORM before
    QTest::addColumn<QByteArray>("platform");  // QT_QPA_PLATFORM after
    QTest::newRow("GNOME or Plasma on Wayland with XWayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
        << QByteArray("xcb;wayland");
    QTest::newRow("a Wayland display without a session type")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
        << QByteArray("xcb;wayland");
    QTest::newRow("Wayland without XWayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                              << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("the user's own choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
        << QByteArray("wayland") << QByteArray("wayland");
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray() << QByteArray(":0")
                                 << QByteArray() << QByteArray();
  }
  void platformFollowsTheSession() {
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, platform);
    // The process environment outlives each row, so every variable is set or cleared here;
    // otherwise a value from an earlier row would leak in.
    SetVariable("XDG_SESSION_TYPE", session.isEmpty() ? nullptr : session.constData());
    SetVariable("WAYLAND_DISPLAY", wayland.isEmpty() ? nullptr : wayland.constData());
    SetVariable("DISPLAY", x11.isEmpty() ? nullptr : x11.constData());
    SetVariable("QT_QPA_PLATFORM", chosen.isEmpty() ? nullptr : chosen.constData());
    quiz::PrepareForDesktop();
    // qgetenv gives an empty QByteArray for an unset variable, which matches an empty expected
    // column.
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    QCOMPARE(QGuiApplication::desktopFileName(),
             QStringLiteral("org.fractiondrill.fraction_drill"));
  }
};

// No application object is made, so the environment is prepared as it would be before the
// program's own application exists.
QTEST_APPLESS_MAIN(DesktopTest)
#include "desktop_test.moc"
