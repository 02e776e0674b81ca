// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's description: every box has its one control, and every control lies inside the
// client area with nothing left of the band where printed lines start.
#include "form/description.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <optional>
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

// The one table of the window's controls written out by hand: every other test and the
// end-to-end suites take the controls from the description, and this checks the description.
TEST(DescriptionTest, ControlsInTabOrderWithTheirPlacesCaptionsAndFonts) {
  using enum ControlKind;
  const std::optional<Font> window_font;
  const Font button{18, false};
  const Font clear{16, true};
  const Font caption{18, true};
  const Font info{13, true};
  const Font box{32, false};
  const struct {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;
    Rect place;
    std::optional<Font> font;
  } expected[] = {
      {"Command1", kButton, "пуск", {952, 560, 81, 49}, button},
      {"Text1", kBox, "", {616, 72, 89, 89}, box},
      {"Text2", kBox, "", {616, 160, 89, 89}, box},
      {"Text3", kBox, "", {728, 72, 89, 89}, box},
      {"Text4", kBox, "", {728, 160, 89, 89}, box},
      {"Text5", kBox, "", {888, 424, 97, 97}, box},
      {"Text6", kBox, "", {984, 376, 89, 89}, box},
      {"Text7", kBox, "", {984, 464, 89, 81}, box},
      {"Text9", kBox, "", {896, 112, 81, 89}, box},
      {"Text10", kBox, "", {976, 72, 89, 89}, box},
      {"Text11", kBox, "", {976, 160, 89, 89}, box},
      {"Command3", kButton, "очистка экрана", {952, 624, 81, 49}, clear},
      {"Label1", kCaption, "введи    ответ", {912, 256, 145, 25}, caption},
      {"Label2", kCaption, "правильный   ответ", {872, 336, 201, 33}, caption},
      {"Command2", kButton, "правило ввода ответа", {888, 0, 121, 49}, info},
      {"Label3", kCaption, "=", {840, 144, 33, 25}, window_font},
      {"Command4", kButton, "Автор программы", {896, 688, 161, 65}, info},
      {"Command5", kButton, "Адрес сайта", {920, 760, 129, 65}, info},
  };
  ASSERT_EQ(Controls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Control& control = Controls()[i];
    SCOPED_TRACE(std::string(expected[i].name));
    EXPECT_EQ(control.name, expected[i].name);
    EXPECT_EQ(control.kind, expected[i].kind);
    EXPECT_EQ(control.caption, expected[i].caption);
    EXPECT_EQ(control.place, expected[i].place);
    EXPECT_EQ(control.font, expected[i].font);
  }
  EXPECT_EQ(kWindowTitle, "сложение дробей");
  EXPECT_EQ(kClientSize, (Size{1094, 828}));
  EXPECT_EQ(kWindowFont, (Font{32, true}));
}

// What a click on each button prints, as the pupil reads it; the author's lines and the web
// site are the build's settings.
TEST(DescriptionTest, EachButtonPrintsItsOwnLines) {
  const std::map<std::string_view, std::vector<std::string_view>> printed = {
      {"Command1", {}},  // runs a drill, which prints as it goes
      {"Command2",
       {"целое число введи так. например 2 целых : сначала 2 затем 0 и затем 1",
        "результат ноль- ввести только 0"}},
      {"Command3", {}},  // clears
      {"Command4", {FRACTION_DRILL_AUTHOR_NAME, FRACTION_DRILL_AUTHOR_INSTITUTION}},
      {"Command5", {FRACTION_DRILL_WEBSITE}},
  };
  std::size_t buttons = 0;
  for (const Control& control : Controls()) {
    if (control.kind != ControlKind::kButton) continue;
    ++buttons;
    EXPECT_EQ(LinesPrintedBy(control.action), printed.at(control.name)) << control.name;
  }
  EXPECT_EQ(buttons, printed.size());
}

}  // namespace
}  // namespace form
