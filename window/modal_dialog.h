// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the prompt and the yes/no question share: they are modal to their window, open centred
// over it, take it along when they are minimised, come back when it is restored or activated,
// and are waited for in a loop of their own that may end without an answer.
#pragma once

#include <QDialog>
#include <optional>

#include "window/window_system.h"

namespace quiz {

// Makes the dialog modal to its window, with a title bar that offers no minimise or maximise
// button (KWin offers minimising all the same), and a close button only where asked for. While
// it waits, it goes to the task bar with its window and comes back, raised and with the keyboard,
// whenever its window is restored or activated, through the window system given.
void MakeModalToWindow(QDialog& dialog, bool close_button,
                       WindowSystem& window_system = CurrentWindowSystem());

// Shows the dialog over its window and waits for its answer. Nothing when the wait ended without
// one: the dialog was destroyed with its window, or the application is quitting. The dialog
// must then not be touched again.
std::optional<int> WaitForAnswer(QDialog& dialog);

// Centres the dialog over its window, kept wholly on the window's screen: called from its
// showEvent, after Qt's own, once its size is final (a message box sizes itself there).
void PlaceOverWindow(QDialog& dialog);

}  // namespace quiz
