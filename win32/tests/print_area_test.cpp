// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The print area on the Win32 API: the print log measured in a GDI font, and painting that draws
// exactly the lines that cross the exposed rectangle.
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
  int LineHeight() const {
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

// The log's places are the GDI font's own measures: a text's extent, a blank's, a line's height;
// lines stand the window font's size apart.
TEST(PrintAreaTest, PlacesTextsAsTheFontMeasuresThem) {
  const Canvas canvas;
  const Font font = MakeFont(form::kWindowFont, 1.0);
  PrintArea area;
  area.SetFont(font.get(), 1.0);
  form::PrintLog& log = area.Log();
  ASSERT_GT(canvas.LineHeight(), 30) << "a 32-pixel font's line";
  EXPECT_EQ(log.TextHeight(), canvas.LineHeight());
  const int line = form::kPrintLinePitch;
  EXPECT_EQ(log.LinePitch(), line);

  log.Print(u"счёт");
  log.SkipGap();
  log.Print(u"5");
  EXPECT_EQ(log.RunsOfLine(0).back().x, canvas.Width(L"счёт") + canvas.Width(L" "));
  EXPECT_EQ(log.Position().x, canvas.Width(L"счёт") + canvas.Width(L" ") + canvas.Width(L"5"));
  log.EndLine();
  EXPECT_EQ(log.Position().y, line);
}

// A window laid out for another density prints in a larger font: what was printed is measured
// again in it.
TEST(PrintAreaTest, ANewFontPlacesWhatWasPrintedInIt) {
  const Font small = MakeFont(form::kWindowFont, 1.0);
  const Font large = MakeFont(form::kWindowFont, 2.0);
  PrintArea area;
  area.SetFont(small.get(), 1.0);
  area.Log().Print(u"правильно");
  area.Log().SkipGap();
  area.Log().Print(u"3");
  const int small_x = area.Log().RunsOfLine(0).back().x;
  area.SetFont(large.get(), 2.0);
  EXPECT_GT(area.Log().RunsOfLine(0).back().x, small_x * 3 / 2);
  EXPECT_GT(area.Log().LinePitch(), 60);
}

TEST(PrintAreaTest, PaintsTheLinesThatCrossTheExposedRectangleAndNoOthers) {
  const Canvas canvas;
  const Font font = MakeFont(form::kWindowFont, 1.0);
  PrintArea area;
  area.SetFont(font.get(), 1.0);
  form::PrintLog& log = area.Log();
  const int line = log.LinePitch();
  const int height = canvas.LineHeight();  // a text reaches this far down from its line's top
  log.Print(u"правильно");
  log.EndLine();
  log.EndLine();
  log.Print(u"неправильно");

  area.Paint(canvas.Dc(), {0, 0, Canvas::kWidth, Canvas::kHeight});
  EXPECT_TRUE(canvas.InkIn(0, height));
  EXPECT_FALSE(canvas.InkIn(height, 2 * line)) << "the empty line between them";
  EXPECT_TRUE(canvas.InkIn(2 * line, 2 * line + height));

  canvas.Erase();
  area.Paint(canvas.Dc(), {0, 2 * line, Canvas::kWidth, 2 * line + height});
  EXPECT_FALSE(canvas.InkIn(0, height)) << "a line outside the exposed rectangle";
  EXPECT_TRUE(canvas.InkIn(2 * line, 2 * line + height));

  log.Clear();
  canvas.Erase();
  area.Paint(canvas.Dc(), {0, 0, Canvas::kWidth, Canvas::kHeight});
  EXPECT_FALSE(canvas.InkIn(0, Canvas::kHeight));
}

}  // namespace
}  // namespace winquiz
