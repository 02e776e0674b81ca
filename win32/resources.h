// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
/* Resource identifiers shared by the program and its resource script. */
#pragma once

#define FRACTION_DRILL_ICON 1
