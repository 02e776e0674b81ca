// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Messages that a screen reader speaks as they come: an unseen child of the window with the role
// of a notification, whose name is the message and which announces itself anew for each one.
// What one step of the program shows is said as one message, since a screen reader keeps only
// the last of several notices that come at once.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace quiz {

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);

  // Adds a sentence to the message of the current step, which is announced by Flush, or once
  // the event loop runs again.
  void Add(const QString& sentence);
  // Announces what has been added since the last message, if anything.
  void Flush();

  // The last message announced.
  const QString& Message() const { return message_; }

 private:
  QStringList pending_;
  QString message_;
  QTimer flush_;
};

}  // namespace quiz
