// Qt's own translations, so that the dialogs' standard buttons follow the desktop's language.
#pragma once

class QCoreApplication;

namespace quiz {

// Installs Qt's qtbase translation for the system locale, where Debian provides one; call it
// before any dialog is built. Returns whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace quiz
