// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's description: every box has its one control, and every control lies inside the
// client area with nothing left of the band where printed lines start.
#include "form/description.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string_view>

namespace form {
namespace {

TEST(DescriptionTest, EveryBoxHasOneControlOfItsOwn) {
  std::set<std::string_view> names;
  for (const drill::Box box : drill::kAllBoxes) {
    const Control& control = ControlFor(box);
    EXPECT_EQ(control.name, drill::BoxName(box));
    EXPECT_FALSE(control.accessible_name.empty()) << control.name;
    names.insert(control.accessible_name);
  }
  EXPECT_EQ(names.size(), drill::kAllBoxes.size()) << "each box has a name of its own";
}

TEST(DescriptionTest, ControlsLieInsideTheClientAreaRightOfThePrintBand) {
  for (const Control& control : Controls()) {
    EXPECT_GE(control.place.left, 616) << control.name;
    EXPECT_GE(control.place.top, 0) << control.name;
    EXPECT_LE(control.place.Right(), kClientSize.width) << control.name;
    EXPECT_LE(control.place.Bottom(), kClientSize.height) << control.name;
  }
}

TEST(DescriptionTest, EachButtonDoesOneThingOfItsOwn) {
  std::set<Action> actions;
  std::size_t buttons = 0;
  for (const Control& control : Controls()) {
    if (control.kind != ControlKind::kButton) continue;
    ++buttons;
    EXPECT_NE(control.action, Action::kNone) << control.name;
    actions.insert(control.action);
  }
  EXPECT_EQ(actions.size(), buttons);
}

}  // namespace
}  // namespace form
