// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own translations, so that the dialogs' standard buttons follow the desktop's language.
#pragma once

class QCoreApplication;

namespace quiz {

// Installs Qt's qtbase translation for the system locale, where Debian provides one; call it
// before any dialog is built. Returns whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& application);

// Installs them into the running application the first time it is called, and afterwards only
// says whether that worked. The dialogs call it as they open, so that the program's start does
// not pay for a translation that only the dialogs use.
bool EnsureQtTranslations();

}  // namespace quiz
