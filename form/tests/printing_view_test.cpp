// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's printing as every layer has it: which texts, gaps and line ends each print makes,
// what the layer is asked to show, and what a screen reader is told.
#include "form/printing_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/spoken.h"
#include "form/tests/fake_font.h"

namespace form {
namespace {

using testing::FakeFont;

struct Shown {
  Rect dirty;
  std::size_t text_from;
  bool operator==(const Shown&) const = default;
};

// A layer that keeps what it is asked to show and say; no drill runs in it.
class FakeLayer final : public PrintingView {
 public:
  void SetBoxText(drill::Box, const std::string&) override {}
  std::string GetBoxText(drill::Box) const override { return {}; }
  std::string AskText(const std::string&, const std::string&) override { return {}; }
  bool AskYesNo(const std::string&, const std::string&) override { return false; }

  const PrintLog& Printed() const { return log_; }

  std::vector<Shown> shown;
  std::vector<std::u16string> cleared;
  std::vector<std::string> said;

 protected:
  void RunDrill() override {}
  PrintLog& Log() override { return log_; }
  void ShowPrinted(const Rect& dirty, std::size_t text_from) override {
    shown.push_back({dirty, text_from});
  }
  void ShowCleared(const std::u16string& removed) override { cleared.push_back(removed); }
  void Say(const std::string& spoken) override { said.push_back(spoken); }

 private:
  FakeFont font_;
  PrintLog log_{font_};
};

constexpr int kLine = kPrintLinePitch;          // lines stand a window-font size apart
constexpr int kHeight = FakeFont::kLineHeight;  // and each text reaches a line down
constexpr int kGap = FakeFont::kBlank;
constexpr int kLetter = FakeFont::kLetter;
constexpr int kOverhang = kPrintOverhang;

TEST(PrintingViewTest, AnOpenTextIsFollowedByAGapOnItsLine) {
  FakeLayer layer;
  layer.PrintText("итог");
  EXPECT_EQ(layer.Printed().Position(), (PrintLog::Point{4 * kLetter + kGap, 0}));
  EXPECT_EQ(layer.shown,
            (std::vector<Shown>{{{-kOverhang, 0, 4 * kLetter + 2 * kOverhang, kHeight}, 0}}));
  EXPECT_EQ(layer.said, std::vector<std::string>{"итог."});
}

// The label and its number are two texts with a gap between them, each shown as it is printed
// with the blank of the gap before it.
TEST(PrintingViewTest, ALabelAndItsNumberEndTheirLine) {
  FakeLayer layer;
  layer.PrintText("да");
  layer.PrintLabelAndNumber("оценка", 5);
  const int number_x = 2 * kLetter + kGap + 6 * kLetter + kGap;
  EXPECT_EQ(layer.Printed().Text(), u"да оценка 5");
  EXPECT_EQ(layer.Printed().RunsOfLine(0).back().x, number_x);
  EXPECT_EQ(layer.Printed().Position(), (PrintLog::Point{0, kLine}));
  ASSERT_EQ(layer.shown.size(), 3U);
  EXPECT_EQ(layer.shown[1].text_from, 2U);
  EXPECT_EQ(layer.shown[2],
            (Shown{{number_x - kOverhang, 0, kLetter + 2 * kOverhang, kHeight}, 9}));
  EXPECT_EQ(layer.said.back(), "оценка 5.");
}

TEST(PrintingViewTest, LinesAndLineEndsGoDown) {
  FakeLayer layer;
  layer.PrintLine("правильно");
  layer.EndLine();
  layer.PrintLine("оценка 2.");
  EXPECT_EQ(layer.Printed().Text(), u"правильно\n\nоценка 2.");
  EXPECT_EQ(layer.Printed().Position(), (PrintLog::Point{0, 3 * kLine}));
  EXPECT_EQ(layer.said, (std::vector<std::string>{"правильно.", "оценка 2."}));
}

// Through the button, as a pupil clears it: the layer is told what went, and printing starts
// again at the top-left corner.
TEST(PrintingViewTest, ClearingTellsTheLayerWhatWentAndSaysSo) {
  FakeLayer layer;
  layer.Act(Action::kPrintRule);
  const std::u16string printed = layer.Printed().Text();
  ASSERT_EQ(printed, Utf16(std::string(kRuleLines[0]) + "\n" + std::string(kRuleLines[1])));
  layer.Act(Action::kClearPrintArea);
  EXPECT_EQ(layer.cleared, std::vector<std::u16string>{printed});
  EXPECT_EQ(layer.said.back(), kClearedMessage);
  EXPECT_EQ(layer.Printed().LineCount(), 0);
  layer.PrintText("x");
  EXPECT_EQ(layer.shown.back().dirty.top, 0);
  EXPECT_EQ(layer.shown.back().text_from, 0U);
}

}  // namespace
}  // namespace form
