// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the buttons do around a drill: one drill at a time, whatever presses a button while it
// waits in a dialog; the close refusal; and a drill abandoned by its dialog, even with the window
// destroyed from inside it (the sanitizer build would see a use of the freed window).
#include "form/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drill/tests/scripted.h"

namespace form {
namespace {

using drill::testing::CallLog;
using drill::testing::DrawsFor;
using drill::testing::ScriptedRandom;
using drill::testing::ScriptedView;

constexpr Action kEveryAction[] = {Action::kNone,        Action::kRunDrill,
                                   Action::kPrintRule,   Action::kClearPrintArea,
                                   Action::kPrintAuthor, Action::kPrintWebsite};

// A window whose view is scripted and logged; something may be done in every dialog it opens,
// before the dialog is answered.
class FakeWindow final : public ButtonActions {
 public:
  using InDialog = std::function<void(FakeWindow&)>;

  FakeWindow(CallLog& log, drill::RandomSource& generator)
      : log_(log), view_(log), generator_(generator) {}

  ScriptedView& View() { return view_; }
  void DoInEveryDialog(InDialog in_dialog) { in_dialog_ = std::move(in_dialog); }

  void SetBoxText(drill::Box box, const std::string& text) override { view_.SetBoxText(box, text); }
  std::string GetBoxText(drill::Box box) const override { return view_.GetBoxText(box); }
  void PrintText(const std::string& text) override { view_.PrintText(text); }
  void PrintLine(const std::string& text) override { view_.PrintLine(text); }
  void PrintLabelAndNumber(const std::string& label, int number) override {
    view_.PrintLabelAndNumber(label, number);
  }
  void EndLine() override { view_.EndLine(); }
  std::string AskText(const std::string& prompt, const std::string& title) override {
    WhileWaiting();
    return view_.AskText(prompt, title);
  }
  bool AskYesNo(const std::string& question, const std::string& title) override {
    WhileWaiting();
    return view_.AskYesNo(question, title);
  }
  void ClearPrintArea() override { log_.push_back("ClearPrintArea"); }

 protected:
  // A second drill inside the first fails the test at once, rather than draw from a script
  // that the first one has used up.
  void RunDrill() override {
    if (drilling_) {
      ADD_FAILURE() << "a drill started inside a drill";
      return;
    }
    drilling_ = true;
    drill::Drill(*this, generator_);
    drilling_ = false;
  }

 private:
  // A copy runs: the window, and with it the function, may be destroyed while it runs.
  void WhileWaiting() {
    if (const InDialog in_dialog = in_dialog_) in_dialog(*this);
  }

  CallLog& log_;
  ScriptedView view_;
  drill::RandomSource& generator_;
  InDialog in_dialog_;
  bool drilling_ = false;
};

// Two questions, the second with a zero sum that asks nothing but «далее», then a third; Yes,
// Yes, No.
void ScriptDrill(ScriptedRandom& generator, ScriptedView& view) {
  generator.Append(DrawsFor(1, 2, 1, 3));
  generator.Append(DrawsFor(1, 2, -1, 2));
  generator.Append(DrawsFor(2, 3, 1, 3));
  view.ScriptReplies({"0", "5", "6", "7", "1", "1"});
  view.ScriptAnswers({true, true, false});
}

class ButtonActionsTest : public ::testing::Test {
 protected:
  CallLog log_;
  ScriptedRandom generator_{log_};
  std::unique_ptr<FakeWindow> window_ = std::make_unique<FakeWindow>(log_, generator_);
};

TEST_F(ButtonActionsTest, EveryButtonPressedInEveryDialogDoesNothingAndTheDrillGoesOn) {
  // The same drill with no presses, for what it should do.
  CallLog expected;
  {
    ScriptedRandom generator{expected};
    ScriptedView view{expected};
    ScriptDrill(generator, view);
    drill::Drill(view, generator);
  }

  ScriptDrill(generator_, window_->View());
  int dialogs = 0;
  bool pressing = false;
  window_->DoInEveryDialog([this, &dialogs, &pressing](FakeWindow& window) {
    if (pressing) {
      ADD_FAILURE() << "a press in dialog " << dialogs << " opened a dialog";
      return;
    }
    ++dialogs;
    EXPECT_TRUE(window.DrillRunning());
    const CallLog before = log_;
    pressing = true;
    for (const Action action : kEveryAction) window.Act(action);
    pressing = false;
    EXPECT_EQ(log_, before) << "a press in dialog " << dialogs
                            << " printed, cleared, drew or asked";
  });
  window_->Act(Action::kRunDrill);

  EXPECT_EQ(dialogs, 9);  // three prompts and «далее», «далее» alone, three prompts and «далее»
  EXPECT_EQ(log_, expected);
  EXPECT_TRUE(window_->View().ScriptUsedUp());
  EXPECT_TRUE(generator_.ScriptUsedUp());
  EXPECT_FALSE(window_->DrillRunning());
}

TEST_F(ButtonActionsTest, ButtonsActBeforeAndAfterADrill) {
  window_->Act(Action::kPrintRule);
  window_->Act(Action::kClearPrintArea);
  generator_.Append(DrawsFor(1, 2, 1, 3));
  window_->View().ScriptReplies({"0", "5", "6"});
  window_->View().ScriptAnswers({false});
  window_->Act(Action::kRunDrill);
  window_->Act(Action::kClearPrintArea);

  ASSERT_GE(log_.size(), 4u);
  EXPECT_EQ(log_[0], "PrintLine «" + std::string(kRuleLines[0]) + "»");
  EXPECT_EQ(log_[1], "PrintLine «" + std::string(kRuleLines[1]) + "»");
  EXPECT_EQ(log_[2], "ClearPrintArea");
  EXPECT_EQ(log_[3], "Reseed");
  EXPECT_EQ(log_.back(), "ClearPrintArea");
  EXPECT_TRUE(window_->View().ScriptUsedUp());
}

TEST_F(ButtonActionsTest, TheWindowMayCloseOnlyWhileNoDrillRuns) {
  EXPECT_TRUE(window_->MayClose());
  generator_.Append(DrawsFor(1, 2, 1, 3));
  window_->View().ScriptReplies({"0", "5", "6"});
  window_->View().ScriptAnswers({false});
  int refusals = 0;
  window_->DoInEveryDialog([&refusals](FakeWindow& window) { refusals += !window.MayClose(); });
  window_->Act(Action::kRunDrill);
  EXPECT_EQ(refusals, 4);
  EXPECT_TRUE(window_->MayClose());
}

// The dialog whose wait ends without an answer, and how many were answered before it.
struct AbandonedAt {
  const char* name;
  int answered;
};

class AbandonedDrillTest : public ButtonActionsTest,
                           public ::testing::WithParamInterface<AbandonedAt> {};

TEST_P(AbandonedDrillTest, EndsTheDrillAndTheButtonsActAgain) {
  const int answered = GetParam().answered;
  ScriptDrill(generator_, window_->View());
  int dialogs = 0;
  std::size_t logged = 0;
  window_->DoInEveryDialog([this, &dialogs, &logged, answered](FakeWindow&) {
    if (dialogs++ < answered) return;
    logged = log_.size();
    throw DrillAbandoned();
  });
  window_->Act(Action::kRunDrill);
  EXPECT_EQ(dialogs, answered + 1);
  EXPECT_FALSE(window_->DrillRunning());
  EXPECT_TRUE(window_->MayClose());
  EXPECT_EQ(log_.size(), logged) << "done after the wait: " << log_.back();

  // The buttons act again.
  log_.clear();
  window_->Act(Action::kPrintRule);
  EXPECT_EQ(log_.size(), kRuleLines.size());
}

INSTANTIATE_TEST_SUITE_P(AtEachKindOfDialog, AbandonedDrillTest,
                         ::testing::Values(AbandonedAt{"TheFirstPrompt", 0},
                                           AbandonedAt{"TheFirstGoOnQuestion", 3},
                                           AbandonedAt{"TheGoOnQuestionAloneAfterAZeroSum", 4},
                                           AbandonedAt{"TheLastGoOnQuestion", 8}),
                         [](const ::testing::TestParamInfo<AbandonedAt>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(ButtonActionsTest, AWindowDestroyedInADialogEndsTheDrillWithoutBeingTouched) {
  for (const int answered : {0, 3}) {  // at the first prompt, at «далее»
    SCOPED_TRACE(answered);
    ScriptedRandom generator{log_};
    window_ = std::make_unique<FakeWindow>(log_, generator);
    ScriptDrill(generator, window_->View());
    int dialogs = 0;
    window_->DoInEveryDialog([this, &dialogs, answered](FakeWindow&) {
      if (dialogs++ < answered) return;
      window_.reset();
      throw DrillAbandoned();
    });
    window_->Act(Action::kRunDrill);
    EXPECT_TRUE(window_ == nullptr);
    EXPECT_EQ(dialogs, answered + 1);
  }
}

}  // namespace
}  // namespace form
