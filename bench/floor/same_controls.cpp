// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The like-for-like floor of the start-up benchmark: a plain Qt window of the program's client
// size and title with the program's ten boxes, three captions and five buttons as plain Qt
// widgets, in their fonts and at their places at scale 1, and nothing of the program's own: no
// print area, icon, fitted captions, drill or names for screen readers. Against it, the
// program's start-up shows what its own code costs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "form/description.h"
#include "window/fonts.h"
#include "window/qt_text.h"

namespace {

QWidget* Make(const form::Control& control, QWidget& window) {
  switch (control.kind) {
    case form::ControlKind::kButton:
      return new QPushButton(quiz::ToQString(control.caption), &window);
    case form::ControlKind::kBox:
      return new QLineEdit(&window);
    case form::ControlKind::kCaption:
      return new QLabel(quiz::ToQString(control.caption), &window);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(quiz::ToQString(form::kWindowTitle));
  window.setFont(quiz::WindowFont());
  window.resize(form::kClientSize.width, form::kClientSize.height);
  for (const form::Control& control : form::Controls()) {
    QWidget* widget = Make(control, window);
    const form::Rect& place = control.place;
    widget->setGeometry(place.left, place.top, place.width, place.height);
    if (control.font) widget->setFont(quiz::FormFont(*control.font));
  }
  window.show();
  return QApplication::exec();
}
