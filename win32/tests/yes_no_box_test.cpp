// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The yes/no box under wine, answered from a timer that runs in the box's own message loop: what
// it shows, its keys, and a box asked while another one waits leaving the first one working, its
// close requests still dropped.
#include "win32/yes_no_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win32/accessible_names.h"
#include "win32/wide_text.h"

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

// What the box showed when the timer found it.
struct Shown {
  bool found = false;
  bool question_icon = false;
  bool yes_is_default = false;
  std::wstring question;
  std::wstring yes;
  std::wstring no;
};
Shown* shown = nullptr;
constexpr wchar_t kShownTitle[] = L"shown";

bool IsIcon(HWND control) {
  return (GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
         SendMessageW(control, STM_GETICON, 0, 0) != 0;
}

// Looks at the box, then presses Escape, which must do nothing, and Enter.
void CALLBACK LookThenPressKeys(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = BoxTitled(kShownTitle);
  if (box == nullptr || shown->found) return;
  shown->found = true;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    shown->question_icon = shown->question_icon || IsIcon(child);
    const std::wstring text = WindowText(child);
    if (text == L"продолжить?") shown->question = text;
  }
  const LRESULT default_id = SendMessageW(box, DM_GETDEFID, 0, 0);
  shown->yes_is_default = HIWORD(default_id) == DC_HASDEFID && LOWORD(default_id) == IDYES;
  shown->yes = WindowText(GetDlgItem(box, IDYES));
  shown->no = WindowText(GetDlgItem(box, IDNO));
  HWND yes = GetDlgItem(box, IDYES);
  PostMessageW(yes, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(yes, WM_KEYDOWN, VK_RETURN, 0);
}

TEST(YesNoBoxTest, ShowsTheQuestionWithItsIconAndTheDesktopsYesAndNoAndEnterAnswersYes) {
  const AccessibleNames names;
  Shown state;
  shown = &state;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &LookThenPressKeys);
  ASSERT_NE(timer, 0u);
  const std::optional<bool> answer = AskYesNo(nullptr, L"продолжить?", kShownTitle, L"", names);
  KillTimer(nullptr, timer);
  shown = nullptr;

  EXPECT_TRUE(state.found);
  EXPECT_TRUE(state.question_icon);
  EXPECT_TRUE(state.yes_is_default);
  EXPECT_EQ(state.question, L"продолжить?");
  EXPECT_FALSE(state.yes.empty());
  EXPECT_FALSE(state.no.empty());
  EXPECT_NE(state.yes, state.no);
  EXPECT_EQ(answer, std::optional<bool>(true)) << "Escape left it, or Enter did not answer Yes";
}

}  // namespace
}  // namespace winquiz
