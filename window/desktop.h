// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// How the program meets the desktop: the platform it runs on, the name and the icon by which
// docks, task lists and overviews know its window, and a window fitted to the screen it is on.
#pragma once

#include <QIcon>

class QScreen;

namespace quiz {

// Settles, before the application object is made, what must be settled then. On a Wayland
// desktop that also offers X11 (XWayland, which GNOME and Plasma start by themselves, and Plasma
// chooses no platform for its programs), the program runs as an X11 client, since there the
// desktop centres its dialogs over the window and keeps them with it. As a native Qt 6.4 client
// it could not: KWin takes its dialogs for no modal ones, and Wayland never tells a client that
// it was minimised, so nothing could bring such a dialog back. A platform that the user chose
// (QT_QPA_PLATFORM, -platform) still wins, and without X11 it runs on Wayland. Its windows carry
// the desktop entry's name, and large blocks of memory go back to the system once freed.
void PrepareForDesktop();

// The program's icon at every size drawn from the scalable one at build time, for the window
// manager's own use (_NET_WM_ICON on X11) whether or not a desktop entry is installed.
QIcon ProgramIcon();

// The scale at which the window and its frame fit the screen's available area (1 where they
// fit as they are, and for no screen at all).
double ScaleToFit(const QScreen* screen);

}  // namespace quiz
