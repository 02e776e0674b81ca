// The window's description: every box has its one control, and every control lies inside the
// client area with nothing left of the band where printed lines start.
#include "form/description.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace form {
namespace {

TEST(DescriptionTest, EveryBoxHasOneControlOfItsOwn) {
  std::set<std::string_view> names;
  for (const drill::Box box : drill::kAllBoxes) {
    const Control& control = ControlFor(box);
    EXPECT_EQ(control.kind, ControlKind::kBox);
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

TEST(DescriptionTest, ButtonsAreNamedByTheirCaptionsAndEachDoesOneThing) {
  std::set<Action> actions;
  for (const Control& control : Controls()) {
    if (control.kind != ControlKind::kButton) continue;
    EXPECT_EQ(control.accessible_name, control.caption);
    EXPECT_NE(control.action, Action::kNone) << control.name;
    actions.insert(control.action);
  }
  EXPECT_EQ(actions.size(), 5u);
}

TEST(DescriptionTest, EachInformationButtonPrintsItsLinesAndTheOthersPrintNone) {
  const auto author = AuthorLines();
  const struct {
    Action action;
    std::vector<std::string_view> lines;
  } cases[] = {
      {Action::kPrintRule, {kRuleLines[0], kRuleLines[1]}},
      {Action::kPrintAuthor, {author[0], author[1]}},
      {Action::kPrintWebsite, {WebsiteLine()}},
      {Action::kRunDrill, {}},
      {Action::kClearPrintArea, {}},
      {Action::kNone, {}},
  };
  for (const auto& [action, lines] : cases) {
    EXPECT_EQ(LinesPrintedBy(action), lines) << static_cast<int>(action);
  }
  EXPECT_EQ(kRuleLines[1], "результат ноль- ввести только 0");
}

}  // namespace
}  // namespace form
