// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the Win32 API, made for real on an X server under wine: its controls where the
// description puts them and in its tab order, the boxes' texts, the scaling for another density,
// and closing.
#include "win32/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "drill/number_text.h"
#include "form/scale.h"
#include "win32/dpi.h"
#include "win32/wide_text.h"

namespace winquiz {
namespace {

// The generator is never drawn from: no drill runs here.
class UnusedRandom : public drill::RandomSource {
 public:
  double Next() override {
    ADD_FAILURE() << "drew a number";
    return 0.0;
  }
  void ReseedFromClock() override {}
};

class Form1Test : public testing::Test {
 protected:
  // A control's place in the window's client area.
  RECT PlaceOf(std::size_t index) const {
    RECT rect{};
    GetWindowRect(form_.ControlHandle(index), &rect);
    MapWindowPoints(HWND_DESKTOP, form_.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  void ExpectPlacesAtScale(double scale) const {
    const auto& controls = form::Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const form::Rect place = form::Scaled(controls[i].place, scale);
      const RECT rect = PlaceOf(i);
      EXPECT_EQ(rect.left, place.left) << controls[i].name;
      EXPECT_EQ(rect.top, place.top) << controls[i].name;
      EXPECT_EQ(rect.right, place.Right()) << controls[i].name;
      EXPECT_EQ(rect.bottom, place.Bottom()) << controls[i].name;
    }
    RECT client{};
    GetClientRect(form_.Handle(), &client);
    const form::Size size = form::Scaled(form::kClientSize, scale);
    EXPECT_EQ(client.right, size.width);
    EXPECT_EQ(client.bottom, size.height);
  }

  UnusedRandom random_;
  Form1 form_{GetModuleHandleW(nullptr), random_};
};

TEST_F(Form1Test, ControlsStandWhereTheDescriptionPutsThemWithTheirCaptions) {
  ASSERT_NE(form_.Handle(), nullptr);
  EXPECT_EQ(Utf8(WindowText(form_.Handle())), form::kWindowTitle);
  ExpectPlacesAtScale(1.0);
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(Utf8(WindowText(form_.ControlHandle(i))), controls[i].caption) << controls[i].name;
  }
}

TEST_F(Form1Test, TabVisitsTheButtonsAndBoxesInTheDescriptionsOrder) {
  std::vector<HWND> expected;
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind != form::ControlKind::kCaption) expected.push_back(form_.ControlHandle(i));
  }
  HWND control = expected.front();
  for (std::size_t i = 1; i <= expected.size(); ++i) {
    control = GetNextDlgTabItem(form_.Handle(), control, FALSE);
    EXPECT_EQ(control, expected[i % expected.size()]) << "tab stop " << i;
  }
}

TEST_F(Form1Test, BoxesGiveBackWhatTheyWereGiven) {
  const std::string largest = drill::TextFromNumber(-std::numeric_limits<double>::max());
  const std::string cases[] = {"", "-5", "1/3", "два с половиной", largest};
  for (const std::string& text : cases) {
    form_.SetBoxText(drill::Box::Text9, text);
    // Compared whole, but not printed whole should it differ.
    EXPECT_TRUE(form_.GetBoxText(drill::Box::Text9) == text)
        << text.substr(0, 20) << "…, " << text.size() << " characters";
  }
  // A pupil's paste may hold half of a surrogate pair; it reads as U+FFFD.
  SetWindowTextW(form_.ControlHandle(8), L"1\xD800");
  EXPECT_EQ(form_.GetBoxText(drill::Box::Text9), "1\xEF\xBF\xBD");
}

// What the pupil pastes into a box is cut to the longest reply.
TEST_F(Form1Test, ABoxCutsAPasteToTheLongestReply) {
  const std::wstring paste = std::wstring(form::kLongestReply, L'7') + L"12345";
  const std::size_t bytes = (paste.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), paste.c_str(), bytes);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(form_.Handle()));
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!placed) GlobalFree(memory);
  CloseClipboard();  // the clipboard owns the memory from now on
  ASSERT_TRUE(placed);

  const HWND box = form_.ControlHandle(8);
  form_.SetBoxText(drill::Box::Text9, "-5");
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_PASTE, 0, 0);
  const std::wstring held = WindowText(box);
  EXPECT_TRUE(held == paste.substr(0, form::kLongestReply)) << held.size() << " characters";
}

TEST_F(Form1Test, ADoubledDensityDoublesEveryPlaceAndFont) {
  RECT suggested{0, 0, 100, 100};
  SendMessageW(form_.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  ExpectPlacesAtScale(2.0);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(form_.ControlHandle(1), WM_GETFONT, 0, 0));
  LOGFONTW details{};
  GetObjectW(font, sizeof details, &details);
  EXPECT_EQ(details.lfHeight, -64) << "a box's 32-pixel font, doubled";
}

// Windows picks the rectangle on the monitor of the new density; one moved back onto the
// work area could land on the old monitor again. Half off the screen, as a window dragged
// across a monitor's edge is.
TEST_F(Form1Test, ADensityChangeTakesThePlaceThatWindowsSuggests) {
  const form::Size client = form::Scaled(form::kClientSize, 1.5);
  const auto style = static_cast<DWORD>(GetWindowLongW(form_.Handle(), GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongW(form_.Handle(), GWL_EXSTYLE));
  RECT suggested = WindowRectFor({0, 0, client.width, client.height}, style, ex_style, 144);
  OffsetRect(&suggested, -400 - suggested.left, -300 - suggested.top);
  SendMessageW(form_.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT window{};
  GetWindowRect(form_.Handle(), &window);
  EXPECT_EQ(window.left, suggested.left);
  EXPECT_EQ(window.top, suggested.top);
  ExpectPlacesAtScale(1.5);
}

// The width of the text in the control's own font.
int TextWidthIn(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return static_cast<int>(size.cx);
}

TEST_F(Form1Test, CaptionsStayOnOneLineAndButtonsWordsWholeAtEveryDensity) {
  for (const int dpi : {85, 96, 120, 144}) {
    RECT suggested{0, 0, 100, 100};
    SendMessageW(form_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const auto& controls = form::Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      HWND control = form_.ControlHandle(i);
      RECT place{};
      GetClientRect(control, &place);
      const std::wstring caption = Wide(controls[i].caption);
      if (controls[i].kind == form::ControlKind::kCaption) {
        EXPECT_LE(TextWidthIn(control, caption), place.right) << controls[i].name << " at " << dpi;
      } else if (controls[i].kind == form::ControlKind::kButton) {
        for (std::size_t start = 0; start < caption.size();) {
          const std::size_t end = std::min(caption.find(L' ', start), caption.size());
          EXPECT_LT(TextWidthIn(control, caption.substr(start, end - start)), place.right)
              << controls[i].name << " at " << dpi;
          start = end + 1;
        }
      }
    }
  }
}

// Any program reads what was printed as the print area's text, as a screen reader does; the print
// area covers the client area beneath every control.
TEST_F(Form1Test, ThePrintAreaHoldsWhatWasPrintedAsItsTextUnderTheControls) {
  HWND print_window = form_.PrintWindow();
  ASSERT_NE(print_window, nullptr);
  EXPECT_EQ(GetWindow(print_window, GW_HWNDNEXT), nullptr) << "the lowest child";
  RECT area{};
  RECT client{};
  GetClientRect(print_window, &area);
  GetClientRect(form_.Handle(), &client);
  EXPECT_TRUE(EqualRect(&area, &client) != FALSE);

  form_.PrintText("правильно");
  form_.PrintLabelAndNumber("вопросов", 3);
  form_.EndLine();
  form_.PrintLine("5");
  EXPECT_EQ(Utf8(WindowText(print_window)), "правильно вопросов 3\n\n5");
  form_.ClearPrintArea();
  EXPECT_EQ(Utf8(WindowText(print_window)), "");
}

// A capture of the print area (PrintWindow, WM_PRINTCLIENT) draws what a paint draws: the yellow
// surface and the printed text on it.
TEST_F(Form1Test, ACaptureOfThePrintAreaShowsWhatWasPrinted) {
  form_.PrintLine("правильно");
  HWND print_window = form_.PrintWindow();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  constexpr int kWidth = 300;
  constexpr int kHeight = 100;
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const bool captured = ::PrintWindow(print_window, dc, PW_CLIENTONLY) != FALSE;

  const COLORREF surface = ToColorRef(form::kSurfaceColour);
  const int line_bottom = form_.Printed().Log().TextHeight();
  int unpainted = 0;  // still the white that the bitmap was filled with
  int ink = 0;        // the text's black on its line
  int below = 0;      // anything but the surface below the line
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y) & 0xFFFFFF;
      unpainted += pixel == RGB(255, 255, 255);
      ink += y < line_bottom && pixel == ToColorRef(form::kTextColour);
      below += y >= line_bottom && pixel != surface;
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_TRUE(captured);
  EXPECT_GT(ink, 100) << "the printed word";
  EXPECT_EQ(unpainted, 0);
  EXPECT_EQ(below, 0);
}

TEST_F(Form1Test, CloseEndsTheWindowWhenNoDrillRuns) {
  HWND window = form_.Handle();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(form_.Handle(), nullptr);
}

}  // namespace
}  // namespace winquiz
