// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace quiz {

bool InstallQtTranslations(QCoreApplication& application) {
  // Held by unique_ptr so that a failed load frees the translator.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  translator->setParent(&application);  // the application owns it from here on
  return QCoreApplication::installTranslator(translator.release());
}

bool EnsureQtTranslations() {
  // A function-local static: the load is attempted only on the first call, which needs a running
  // application, and later calls return that first result even when it failed.
  static const bool installed = InstallQtTranslations(*QCoreApplication::instance());
  return installed;
}

}  // namespace quiz
