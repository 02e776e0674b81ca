/* Resource identifiers shared by the program and its resource script. */
#pragma once

#define FRACTION_DRILL_ICON 1
