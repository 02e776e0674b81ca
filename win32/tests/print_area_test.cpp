// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print area on the Win32 API: the print position as texts, gaps and line ends move it, and
// painting that draws exactly the lines that cross the exposed rectangle.
#include "win32/print_area.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <type_traits>

#include "form/description.h"
#include "win32/gdi.h"

namespace winquiz {
namespace {

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// A white 32-bit bitmap in a memory context, with the window font selected. The members go in
// the reverse order: the selections restore into the context, then the font and the bitmap go,
// then the context.
class Canvas {
 public:
  Canvas()
      : dc_(CreateCompatibleDC(nullptr)),
        bitmap_(MakeBitmap(dc_.get())),
        font_(MakeFont(form::kWindowFont, 1.0)),
        bitmap_selection_(dc_.get(), bitmap_.get()),
        font_selection_(dc_.get(), font_.get()) {
    Erase();
    SetBkMode(Dc(), TRANSPARENT);
    SetTextColor(Dc(), RGB(0, 0, 0));
  }

  HDC Dc() const { return dc_.get(); }
  void Erase() const {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // Whether anything but white lies in the rows [top, bottom).
  bool InkIn(int top, int bottom) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kWidth; x += 1) {
        if ((GetPixel(Dc(), x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
      }
    }
    return false;
  }
  // How far a printed text reaches down from its line's top.
  int TextHeight() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(Dc(), &metrics);
    return static_cast<int>(metrics.tmHeight);
  }
  int Width(const wchar_t* text) const {
    SIZE size{};
    GetTextExtentPoint32W(Dc(), text, static_cast<int>(wcslen(text)), &size);
    return static_cast<int>(size.cx);
  }

  static constexpr int kWidth = 400;
  static constexpr int kHeight = 200;

 private:
  static GdiObject<HBITMAP> MakeBitmap(HDC dc) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return GdiObject<HBITMAP>(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  }

  MemoryDc dc_;
  GdiObject<HBITMAP> bitmap_;
  Font font_;
  Selection bitmap_selection_;
  Selection font_selection_;
};

TEST(PrintAreaTest, TextsGapsAndLineEndsMoveThePrintPosition) {
  const Canvas canvas;
  PrintArea area;
  const int gap = canvas.Width(L" ");
  const int line = form::kPrintLinePitch;
  ASSERT_EQ(area.LinePitch(), line);
  ASSERT_GT(canvas.TextHeight(), line) << "a 32-pixel font's text reaches into the next line";

  const RECT first = area.Print(canvas.Dc(), L"счёт");
  EXPECT_LE(first.left, 0);
  EXPECT_GE(first.right, canvas.Width(L"счёт"));
  EXPECT_EQ(first.top, 0);
  EXPECT_EQ(first.bottom, canvas.TextHeight()) << "all that the text paints";
  area.SkipGap();
  EXPECT_EQ(area.Position(canvas.Dc()).x, canvas.Width(L"счёт") + gap);
  area.Print(canvas.Dc(), L"5");
  EXPECT_EQ(area.Position(canvas.Dc()).x, canvas.Width(L"счёт") + gap + canvas.Width(L"5"));

  area.EndLine();
  EXPECT_EQ(area.Position(canvas.Dc()).x, 0);
  EXPECT_EQ(area.Position(canvas.Dc()).y, line);
  area.SkipGap();  // a gap left open at a line's end does not move the next line
  area.EndLine();
  const RECT third = area.Print(canvas.Dc(), L"x");
  EXPECT_EQ(third.top, 2 * line);
  EXPECT_EQ(area.LineCount(), 3) << "the skipped line is kept, empty";

  area.SetLinePitch(27);  // as a window scaled to 0.85 sets it
  EXPECT_EQ(area.Position(canvas.Dc()).y, 2 * 27);

  area.Clear();
  EXPECT_EQ(area.LineCount(), 0);
  EXPECT_EQ(area.Position(canvas.Dc()).x, 0);
  EXPECT_EQ(area.Position(canvas.Dc()).y, 0);
}

// Where each character of the text stands, as a reader of the window asks it (EM_POSFROMCHAR).
TEST(PrintAreaTest, PlacesEachCharacterOfItsText) {
  const Canvas canvas;
  PrintArea area;
  const int line = area.LinePitch();
  area.Print(canvas.Dc(), L"оценка");
  area.SkipGap();
  area.Print(canvas.Dc(), L"5");
  area.EndLine();
  area.EndLine();
  area.Print(canvas.Dc(), L"пригласи");
  ASSERT_EQ(area.Text(), L"оценка 5\n\nпригласи");
  const int word = canvas.Width(L"оценка");
  const int gap = canvas.Width(L" ");
  const std::pair<std::size_t, POINT> cases[] = {
      {0, {0, 0}},
      {1, {canvas.Width(L"о"), 0}},
      {6, {word, 0}},                             // the gap's blank
      {7, {word + gap, 0}},                       // the number after it
      {8, {word + gap + canvas.Width(L"5"), 0}},  // the first line's break
      {9, {0, line}},                             // the empty line's break
      {10, {0, 2 * line}},
      {17, {canvas.Width(L"приглас"), 2 * line}},
      {18, {-1, -1}},  // past the end
  };
  for (const auto& [offset, place] : cases) {
    const POINT found = area.PlaceOf(canvas.Dc(), offset);
    EXPECT_EQ(found.x, place.x) << "offset " << offset;
    EXPECT_EQ(found.y, place.y) << "offset " << offset;
  }
}

TEST(PrintAreaTest, ItsTextHoldsEachLineWithABlankForEachGapAndNothingPastTheLastText) {
  const Canvas canvas;
  PrintArea area;
  EXPECT_EQ(area.Text(), L"");
  area.Print(canvas.Dc(), L"вопросов");
  area.SkipGap();
  area.SkipGap();
  area.Print(canvas.Dc(), L"5");
  area.SkipGap();  // open gaps and line ends print nothing of their own
  area.EndLine();
  area.EndLine();
  area.Print(canvas.Dc(), L"  неправильно");
  area.EndLine();
  EXPECT_EQ(area.Text(), L"вопросов  5\n\n  неправильно");

  area.Clear();
  EXPECT_EQ(area.Text(), L"");
}

TEST(PrintAreaTest, PaintsTheLinesThatCrossTheExposedRectangleAndNoOthers) {
  const Canvas canvas;
  PrintArea area;
  const int line = area.LinePitch();
  const int reach = canvas.TextHeight();  // a text's rows from its line's top
  area.Print(canvas.Dc(), L"правильно");
  area.EndLine();
  area.EndLine();
  area.Print(canvas.Dc(), L"неправильно");

  area.Paint(canvas.Dc(), {0, 0, Canvas::kWidth, Canvas::kHeight});
  EXPECT_TRUE(canvas.InkIn(0, line));
  EXPECT_TRUE(canvas.InkIn(line, reach)) << "the first line's descent, in the next line's room";
  EXPECT_FALSE(canvas.InkIn(reach, 2 * line)) << "the empty line between them";
  EXPECT_TRUE(canvas.InkIn(2 * line, 3 * line));

  canvas.Erase();
  area.Paint(canvas.Dc(), {0, reach - 1, Canvas::kWidth, reach});
  EXPECT_TRUE(canvas.InkIn(0, line)) << "a line whose descent reaches into the rectangle";

  canvas.Erase();
  area.Paint(canvas.Dc(), {0, 2 * line, Canvas::kWidth, 3 * line});
  EXPECT_FALSE(canvas.InkIn(0, line)) << "a line outside the exposed rectangle";
  EXPECT_TRUE(canvas.InkIn(2 * line, 3 * line));

  area.Clear();
  canvas.Erase();
  area.Paint(canvas.Dc(), {0, 0, Canvas::kWidth, Canvas::kHeight});
  EXPECT_FALSE(canvas.InkIn(0, Canvas::kHeight));
}

}  // namespace
}  // namespace winquiz
