// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no box under wine, answered from a timer that runs in the box's own message loop: a box
// asked while another one waits leaves the first one working, its close requests still dropped.
#include "win32/yes_no_box.h"

#include <gtest/gtest.h>

#include <optional>

#include "win32/accessible_names.h"

namespace winquiz {
namespace {

constexpr wchar_t kOuterTitle[] = L"outer";
constexpr wchar_t kInnerTitle[] = L"inner";

// What the timer has done, and what the inner box answered.
struct Nesting {
  const AccessibleNames* names = nullptr;
  bool inner_asked = false;
  bool inner_answered = false;
  std::optional<bool> inner_answer;
};
Nesting* nesting = nullptr;

// The box with this title, once it is on the screen.
HWND BoxTitled(const wchar_t* title) {
  HWND box = FindWindowW(L"#32770", title);
  return box != nullptr && IsWindowVisible(box) ? box : nullptr;
}

// Every close request is sent to the box before it is answered: the box must stay.
void CloseThenAnswer(HWND box, WPARAM answer) {
  SendMessageW(box, WM_CLOSE, 0, 0);
  SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindowVisible(box));
  PostMessageW(box, WM_COMMAND, answer, 0);
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!nesting->inner_asked) {
    if (BoxTitled(kOuterTitle) == nullptr) return;
    nesting->inner_asked = true;
    // Runs the inner box's loop, in which this timer goes on ticking.
    nesting->inner_answer = AskYesNo(nullptr, L"?", kInnerTitle, L"", *nesting->names);
    nesting->inner_answered = true;
  } else if (!nesting->inner_answered) {
    if (HWND inner = BoxTitled(kInnerTitle)) CloseThenAnswer(inner, IDNO);
  } else if (HWND outer = BoxTitled(kOuterTitle)) {
    CloseThenAnswer(outer, IDYES);
  }
}

TEST(YesNoBoxTest, ABoxAskedWhileAnotherWaitsLeavesTheFirstWorking) {
  const AccessibleNames names;
  Nesting state;
  state.names = &names;
  nesting = &state;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &Tick);
  ASSERT_NE(timer, 0u);
  const std::optional<bool> outer_answer = AskYesNo(nullptr, L"?", kOuterTitle, L"", names);
  KillTimer(nullptr, timer);
  nesting = nullptr;

  EXPECT_EQ(state.inner_answer, std::optional<bool>(false));
  EXPECT_EQ(outer_answer, std::optional<bool>(true));
}

}  // namespace
}  // namespace winquiz
