// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print log: where texts, gaps and line ends put the print position, the text a screen
// reader reads, the places of its characters, a change of font, and clearing.
#include "form/print_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "form/tests/fake_font.h"

namespace form {

// Readable failures.
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height << "}";
}
void PrintTo(const PrintLog::Point& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

using testing::FakeFont;

struct Placed {
  int x;
  int line;
  std::u16string text;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Everything(const PrintLog& log) {
  std::vector<Placed> placed;
  for (int line = 0; line < log.LineCount(); ++line) {
    for (const PrintLog::Run& run : log.RunsOfLine(line)) placed.push_back({run.x, line, run.text});
  }
  return placed;
}

class PrintLogTest : public ::testing::Test {
 protected:
  FakeFont font_;
  PrintLog log_{font_};
};

TEST_F(PrintLogTest, StartsEmptyAtTheTopLeftCorner) {
  EXPECT_EQ(log_.Position(), (PrintLog::Point{0, 0}));
  EXPECT_EQ(log_.LineCount(), 0);
  EXPECT_EQ(log_.Text(), u"");
  EXPECT_TRUE(log_.RunsOfLine(0).empty());
}

// A verdict left open, the summary continuing its line, a line ended with nothing on it.
TEST_F(PrintLogTest, TextsGapsAndLineEndsMoveThePrintPosition) {
  log_.Print(u"да");
  EXPECT_EQ(log_.Position(), (PrintLog::Point{20, 0}));
  log_.SkipGap();
  EXPECT_EQ(log_.Position(), (PrintLog::Point{26, 0}));
  log_.Print(u"итог");
  log_.SkipGap();
  log_.Print(u"17");
  EXPECT_EQ(log_.Position(), (PrintLog::Point{26 + 40 + 6 + 20, 0}));
  log_.EndLine();
  EXPECT_EQ(log_.Position(), (PrintLog::Point{0, 32}));  // lines a font size apart
  log_.SkipGap();  // a gap left open at a line's end does not move the next line
  log_.EndLine();
  log_.Print(u"x");
  EXPECT_EQ(log_.Position(), (PrintLog::Point{10, 64}));
  EXPECT_EQ(Everything(log_),
            (std::vector<Placed>{{0, 0, u"да"}, {26, 0, u"итог"}, {72, 0, u"17"}, {0, 2, u"x"}}));
  EXPECT_EQ(log_.LineCount(), 3) << "the skipped line is kept, empty";
}

// The rectangle to paint covers the text on its line, with room for bold glyphs' overhang.
TEST_F(PrintLogTest, APrintReturnsItsRectangleWithTheOverhang) {
  log_.EndLine();
  log_.SkipGap();
  // The text reaches a line of the font down, past the pitch.
  EXPECT_EQ(log_.Print(u"abc"), (Rect{6 - kPrintOverhang, 32, 30 + 2 * kPrintOverhang, 37}));
}

TEST_F(PrintLogTest, ItsTextHoldsEachLineWithABlankForEachGapAndNothingPastTheLastText) {
  log_.Print(u"вопросов");
  log_.SkipGap();
  log_.SkipGap();
  log_.Print(u"5");
  log_.SkipGap();  // open gaps and line ends print nothing of their own
  log_.EndLine();
  log_.EndLine();
  log_.Print(u"  неправильно");
  log_.EndLine();
  EXPECT_EQ(log_.Text(), u"вопросов  5\n\n  неправильно");
  EXPECT_EQ(log_.RunsOfLine(2).front().offset, std::u16string_view(u"вопросов  5\n\n").size());
}

TEST_F(PrintLogTest, ClearingForgetsEverythingAndGoesBackToTheTopLeftCorner) {
  log_.Print(u"правильно");
  log_.SkipGap();
  log_.EndLine();
  log_.Print(u"оценка");
  log_.SkipGap();
  const auto generation = log_.Generation();
  log_.Clear();
  EXPECT_NE(log_.Generation(), generation) << "what a layer keeps of each run is stale";
  EXPECT_EQ(log_.LineCount(), 0);
  EXPECT_EQ(log_.Text(), u"");
  EXPECT_EQ(log_.Position(), (PrintLog::Point{0, 0}));
  log_.Print(u"x");
  EXPECT_EQ(Everything(log_), (std::vector<Placed>{{0, 0, u"x"}}));
  EXPECT_EQ(log_.Text(), u"x");
}

// What was printed lies, after a change of font, where printing in the new font would have put
// it, whether the last line is open after a gap or a new line was begun with one; and printing
// goes on from there.
class RemeasureTest : public ::testing::TestWithParam<bool> {};

TEST_P(RemeasureTest, PlacesEverythingAsPrintingInTheNewFontWould) {
  const bool new_line = GetParam();
  const auto print = [new_line](PrintLog& log) {
    log.Print(u"правильно");
    log.SkipGap();
    log.Print(u"вопросов");
    log.SkipGap();
    log.Print(u"3");
    log.EndLine();
    log.EndLine();
    log.SkipGap();
    log.Print(u"неправильно");
    if (new_line) log.EndLine();
    log.SkipGap();
  };
  FakeFont refitted_font;
  PrintLog refitted(refitted_font);
  print(refitted);
  const auto before = Everything(refitted);
  const auto generation = refitted.Generation();
  refitted_font.SetSize(3);
  refitted.Remeasure();
  FakeFont large_font;
  large_font.SetSize(3);
  PrintLog large(large_font);
  print(large);
  EXPECT_NE(Everything(refitted), before);
  EXPECT_NE(refitted.Generation(), generation);
  EXPECT_EQ(Everything(refitted), Everything(large));
  EXPECT_EQ(refitted.Position(), large.Position());
  EXPECT_EQ(refitted.Text(), large.Text());
  refitted.Print(u"оценка 2");
  large.Print(u"оценка 2");
  EXPECT_EQ(Everything(refitted), Everything(large));
  EXPECT_EQ(refitted.CharacterRect(refitted.Text().size() - 1),
            large.CharacterRect(large.Text().size() - 1));
}

INSTANTIATE_TEST_SUITE_P(LastLine, RemeasureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           return row.param ? "NewLineBegunWithAGap" : "OpenAfterAGap";
                         });

struct CrossingCase {
  std::string_view name;
  int top;
  int bottom;  // one past the last row
  int first;
  int last;
};

void PrintTo(const CrossingCase& c, std::ostream* out) { *out << c.name; }

class LinesCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

// Ten lines 32 rows apart, each text reaching 37 rows down from its line's top.
TEST_P(LinesCrossingTest, FindsTheLinesThatCrossTheRows) {
  FakeFont font;
  PrintLog log(font);
  for (int line = 0; line < 10; ++line) {
    log.Print(u"x");
    log.EndLine();
  }
  const CrossingCase& c = GetParam();
  const auto [first, last] = log.LinesCrossing(c.top, c.bottom);
  if (c.first > c.last) {
    EXPECT_GT(first, last);
  } else {
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinesCrossingTest,
    ::testing::Values(
        CrossingCase{"Everything", 0, 320, 0, 9}, CrossingCase{"OneRowOfTheFirstLine", 0, 1, 0, 0},
        CrossingCase{"TheLastRowOfALineAndTheFirstOfTheNext", 31, 33, 0, 1},
        CrossingCase{"TheThirdLineAndTheTextOfTheSecondAboveIt", 64, 96, 1, 2},
        CrossingCase{"BelowTheSecondLinesText", 69, 96, 2, 2},
        CrossingCase{"AboveTheTop", -50, 0, 1, 0}, CrossingCase{"FromAboveTheTop", -50, 10, 0, 0},
        CrossingCase{"BelowTheLastLine", 325, 500, 1, 0}, CrossingCase{"NoRows", 100, 100, 1, 0}),
    [](const ::testing::TestParamInfo<CrossingCase>& row) { return std::string(row.param.name); });

// «ab  c» on the first line, «d» on the third: letters, the blanks of a gap, line breaks.
class CharacterPlacesTest : public PrintLogTest {
 protected:
  void SetUp() override {
    log_.Print(u"ab");
    log_.SkipGap();
    log_.SkipGap();
    log_.Print(u"c");
    log_.EndLine();
    log_.EndLine();
    log_.Print(u"d");
    ASSERT_EQ(log_.Text(), u"ab  c\n\nd");
  }
};

TEST_F(CharacterPlacesTest, EachCharacterHasItsBox) {
  const std::vector<Rect> expected = {
      {0, 0, 10, 37},   // a
      {10, 0, 10, 37},  // b
      {20, 0, 6, 37},   // the first blank of the gap
      {26, 0, 6, 37},   // the second
      {32, 0, 10, 37},  // c
      {42, 0, 0, 37},   // the line break, at the end of its line
      {0, 32, 0, 37},   // the empty line's break
      {0, 64, 10, 37},  // d
  };
  for (std::size_t offset = 0; offset < expected.size(); ++offset) {
    EXPECT_EQ(log_.CharacterRect(offset), expected[offset]) << "offset " << offset;
  }
  EXPECT_EQ(log_.CharacterRect(expected.size()), std::nullopt);
}

TEST_F(CharacterPlacesTest, APointFindsTheCharacterDrawnThere) {
  struct Case {
    PrintLog::Point point;
    std::optional<std::size_t> offset;
  };
  const Case cases[] = {
      {{0, 0}, 0},  {{19, 31}, 1}, {{20, 5}, 2},  {{31, 5}, 3},
      {{41, 5}, 4}, {{42, 5}, {}}, {{5, 40}, {}},  // the empty line
      {{5, 70}, 7}, {{5, 96}, {}}, {{-1, 5}, {}}, {{5, -1}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(log_.OffsetAt(c.point), c.offset) << "at " << c.point.x << ", " << c.point.y;
  }
}

struct Utf16Case {
  std::string_view name;
  std::string_view utf8;
  std::u16string_view utf16;
};

void PrintTo(const Utf16Case& c, std::ostream* out) { *out << c.name; }

class Utf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Test, Converts) { EXPECT_EQ(Utf16(GetParam().utf8), GetParam().utf16); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Test,
    ::testing::Values(Utf16Case{"Empty", "", u""}, Utf16Case{"Digits", "-17", u"-17"},
                      Utf16Case{"Cyrillic", "оценка 5", u"оценка 5"},
                      Utf16Case{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      Utf16Case{"OutsideTheBasicPlaneAsASurrogatePair", "\xF0\x9F\x98\x80",
                                u"\xD83D\xDE00"},
                      Utf16Case{"AStrayContinuationByte", "a\x80z", u"a\uFFFDz"},
                      Utf16Case{"ASequenceCutShort", "a\xD0", u"a\uFFFD"},
                      Utf16Case{"AnOverlongForm", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf16Case{"AnEncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf16Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf16Case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace form
