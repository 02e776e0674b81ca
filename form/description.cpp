// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/description.h"

#include <algorithm>

#include "form/build_settings.h"

namespace form {
namespace {

using drill::Box;

// Each first value is three quarters of the point size in its comment (18 gives 13.5 pt, 32 gives
// 24 pt), and the second value is true exactly for the fonts marked bold.
constexpr Font kButtonFont{18, false};  // 13.5 pt
constexpr Font kClearFont{16, true};    // 12 pt bold
constexpr Font kCaptionFont{18, true};  // 13.5 pt bold
constexpr Font kInfoFont{13, true};     // 9.75 pt bold
constexpr Font kBoxFont{32, false};     // 24 pt

// A button's accessible name is its caption, and it carries Box::Text1, which ControlFor never
// matches because it looks only at box controls.
constexpr Control Button(std::string_view name, std::string_view caption, Rect place, Font font,
                         Action action) {
  return {name, ControlKind::kButton, caption, place, font, caption, Box::Text1, action};
}

// Every number box gets kBoxFont, no caption and no action; its accessible name is given
// separately because the box shows no caption.
constexpr Control NumberBox(std::string_view name, Box box, Rect place,
                            std::string_view accessible_name) {
  return {name, ControlKind::kBox, "", place, kBoxFont, accessible_name, box, Action::kNone};
}

// The font may be std::nullopt, as Label3 uses it; like a button, a caption's accessible name is
// its caption.
constexpr Control Caption(std::string_view name, std::string_view caption, Rect place,
                          std::optional<Font> font) {
  return {name, ControlKind::kCaption, caption, place, font, caption, Box::Text1, Action::kNone};
}

// Sized by its rows, so that a row more or less fails to compile against kControlCount.
constexpr auto kControls = std::to_array<Control>({
    Button("Command1", "пуск", {952, 560, 81, 49}, kButtonFont, Action::kRunDrill),
    NumberBox("Text1", Box::Text1, {616, 72, 89, 89}, "числитель первой дроби"),
    NumberBox("Text2", Box::Text2, {616, 160, 89, 89}, "знаменатель первой дроби"),
    NumberBox("Text3", Box::Text3, {728, 72, 89, 89}, "числитель второй дроби"),
    NumberBox("Text4", Box::Text4, {728, 160, 89, 89}, "знаменатель второй дроби"),
    NumberBox("Text5", Box::Text5, {888, 424, 97, 97}, "целая часть правильного ответа"),
    NumberBox("Text6", Box::Text6, {984, 376, 89, 89}, "числитель правильного ответа"),
    NumberBox("Text7", Box::Text7, {984, 464, 89, 81}, "знаменатель правильного ответа"),
    NumberBox("Text9", Box::Text9, {896, 112, 81, 89}, "целая часть твоего ответа"),
    NumberBox("Text10", Box::Text10, {976, 72, 89, 89}, "числитель твоего ответа"),
    NumberBox("Text11", Box::Text11, {976, 160, 89, 89}, "знаменатель твоего ответа"),
    Button("Command3", "очистка экрана", {952, 624, 81, 49}, kClearFont, Action::kClearPrintArea),
    Caption("Label1", "введи    ответ", {912, 256, 145, 25}, kCaptionFont),
    Caption("Label2", "правильный   ответ", {872, 336, 201, 33}, kCaptionFont),
    Button("Command2", "правило ввода ответа", {888, 0, 121, 49}, kInfoFont, Action::kPrintRule),
    Caption("Label3", "=", {840, 144, 33, 25}, std::nullopt),
    Button("Command4", "Автор программы", {896, 688, 161, 65}, kInfoFont, Action::kPrintAuthor),
    Button("Command5", "Адрес сайта", {920, 760, 129, 65}, kInfoFont, Action::kPrintWebsite),
});

}  // namespace

// A control's index in this table is also its place among the window's children, which ControlAt
// in press_buttons counts by.
const std::array<Control, kControlCount>& Controls() { return kControls; }

// Only box controls match, so a button or caption carrying Box::Text1 is never found. The caller
// must pass a Box that has a number box in kControls, since the result is dereferenced without a
// check.
const Control& ControlFor(drill::Box box) {
  return *std::find_if(kControls.begin(), kControls.end(), [box](const Control& control) {
    return control.kind == ControlKind::kBox && control.box == box;
  });
}

// Two lines from the build settings, the author's name and then the institution, which the
// kPrintAuthor button prints.
std::array<std::string_view, 2> AuthorLines() {
  return {build_settings::kAuthorName, build_settings::kAuthorInstitution};
}

std::string_view WebsiteLine() { return build_settings::kWebsite; }

// Act handles kRunDrill and kClearPrintArea itself and sends every other action here, so kNone
// reaches this switch and gets an empty vector, which prints nothing.
std::vector<std::string_view> LinesPrintedBy(Action action) {
  switch (action) {
    case Action::kPrintRule:
      return {kRuleLines.begin(), kRuleLines.end()};
    case Action::kPrintAuthor: {
      const auto author = AuthorLines();
      return {author.begin(), author.end()};
    }
    case Action::kPrintWebsite:
      return {WebsiteLine()};
    // Naming every enumerator with no default branch lets the compiler warn when a new Action is
    // left out of this switch.
    case Action::kNone:
    case Action::kRunDrill:
    case Action::kClearPrintArea:
      break;
  }
  return {};
}

}  // namespace form
