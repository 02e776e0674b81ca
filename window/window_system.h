// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the dialogs' way back asks of the window system beyond Qt's own calls: the keyboard
// handed to a dialog by the program itself, whether a window is really minimised, and a look
// again once the window manager has had its time. X11 answers all of it; a unit test answers
// with a fake of its own.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace quiz {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Whether the desktop itself gives the keyboard to a dialog that opens over the active window,
  // and hands it to the window between one dialog and the next (a Wayland compositor).
  virtual bool GivesNewDialogsTheKeyboard() const = 0;

  // What became of a hand-over of the keyboard: taken, refused by a dialog that is not on the
  // screen at the moment, or not tried, as the window system offers no such way.
  enum class HandOver { kTaken, kRefused, kNoWay };

  // Gives a dialog that already shows the keyboard by the program's own hand, without asking the
  // window manager.
  virtual HandOver HandOverKeyboard(QWidget& dialog) = 0;

  // Asks the window manager to activate the dialog.
  virtual void RequestActivation(QWidget& dialog) = 0;

  // Asks the window manager to show a window that it holds minimised, whatever state Qt has
  // for it: Qt restores only a window that it minimised itself.
  virtual void AskToShow(QWidget& window) = 0;

  // Whether the window system holds the window minimised, which may differ from what Qt asked
  // for; nothing where it cannot be asked.
  virtual std::optional<bool> Minimised(const QWidget& window) const = 0;

  // Calls back once a window manager has had time to carry out a request, unless the context
  // is destroyed first.
  virtual void AfterWindowManagerGrace(QObject& context, std::function<void()> call) = 0;
};

// The window system that the application runs on, chosen by Qt's platform; valid once the
// application object exists, for the rest of the run.
WindowSystem& CurrentWindowSystem();

}  // namespace quiz
