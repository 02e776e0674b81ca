// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The number boxes and the prompts' fields as a screen reader reads them: Qt's own interface for
// a line edit reports each character as a formatting run of no length, and a screen reader then
// reads a box's value cut short («-1» as «-»). This one reports the whole text as one run, and
// is the same as Qt's otherwise.
#pragma once

namespace quiz {

// Makes every QLineEdit of the program answer through this interface; call it before any is
// asked for (once is enough).
void InstallBoxAccessibility();

}  // namespace quiz
