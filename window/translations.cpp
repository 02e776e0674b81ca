#include "window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace quiz {

bool InstallQtTranslations(QCoreApplication& application) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  translator->setParent(&application);  // the application owns it from here on
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace quiz
