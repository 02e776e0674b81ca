// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quiz {
namespace {

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<const Announcer*>(widget())->Message();
    return QAccessibleWidget::text(kind);
  }
};

// Qt owns the interfaces that a factory makes and deletes them with their widgets.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(Announcer::staticMetaObject.className())) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
  static const bool kFactoryInstalled = (QAccessible::installFactory(&MakeAccessible), true);
  Q_UNUSED(kFactoryInstalled);
  // Shown, since a screen reader passes over hidden objects, but a single pixel that paints
  // nothing and takes neither the mouse nor the keyboard.
  setGeometry(0, 0, 1, 1);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  flush_.setSingleShot(true);
  flush_.setInterval(0);
  connect(&flush_, &QTimer::timeout, this, &Announcer::Flush);
}

void Announcer::Add(const QString& sentence) {
  if (sentence.isEmpty()) return;
  pending_ << sentence;
  flush_.start();
}

void Announcer::Flush() {
  flush_.stop();
  if (pending_.isEmpty()) return;
  message_ = pending_.join(QLatin1Char(' '));
  pending_.clear();
  QAccessibleEvent name_changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name_changed);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace quiz
