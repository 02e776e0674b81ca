// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the smallest Qt Widgets program that shows one window
// with one line of Cyrillic text. Whatever fraction-drill costs beyond this is its own.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Сложение дробей"));
  label.show();
  return QApplication::exec();
}
