// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The way back of a waiting dialog, driven through a window system of the test's own: each
// window manager's reports, in the order it was seen to send them, and what the program asks
// of the window system in return.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qpa/qwindowsysteminterface.h>

#include "window/modal_dialog.h"
#include "window/window_system.h"

using namespace quiz;

namespace {

// Answers as a window system would, and notes what the program asked of it.
class FakeWindowSystem final : public WindowSystem {
 public:
  bool gives_new_dialogs_the_keyboard = false;
  HandOver hand_over = HandOver::kTaken;  // as X11 does for a dialog on the screen
  std::optional<bool> window_minimised;
  QStringList asked;

  bool GivesNewDialogsTheKeyboard() const override { return gives_new_dialogs_the_keyboard; }
  HandOver HandOverKeyboard(QWidget&) override {
    if (hand_over != HandOver::kNoWay) asked << "hand-over";
    return hand_over;
  }
  void RequestActivation(QWidget&) override { asked << "activation"; }
  void AskToShow(QWidget&) override { asked << "show"; }
  std::optional<bool> Minimised(const QWidget&) const override { return window_minimised; }
  void AfterWindowManagerGrace(QObject& context, std::function<void()> call) override {
    waiting_.emplace_back(&context, std::move(call));
  }

  std::size_t Waiting() const { return waiting_.size(); }
  // The grace runs out for every call waiting.
  void GraceOver() {
    auto due = std::exchange(waiting_, {});
    for (auto& [context, call] : due) {
      if (!context.isNull()) call();
    }
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

bool Minimised(const QWidget& widget) { return widget.windowState().testFlag(Qt::WindowMinimized); }

// What Qt does when the window manager reports a window's new state: the widget takes it, and
// hears of the change.
void ReportMinimised(QWidget& widget, bool minimised) {
  widget.setWindowState(minimised ? widget.windowState() | Qt::WindowMinimized
                                  : widget.windowState() & ~Qt::WindowMinimized);
}

// The window manager gives the widget's window the keyboard.
void ReportActivated(QWidget& widget) {
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
      widget.windowHandle());
}

// The window manager shows the widget's window again, or hides it.
void ReportExposed(QWidget& widget, bool exposed) {
  QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
      widget.windowHandle(), exposed ? QRegion(QRect(QPoint(), widget.size())) : QRegion());
}

}  // namespace

class DialogReturnTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_system_ = std::make_unique<FakeWindowSystem>();
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    dialog_ = new QDialog(window_.get());
    new QLineEdit(dialog_);
    MakeModalToWindow(*dialog_, false, *window_system_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_));
    ReportActivated(*dialog_);
    QCOMPARE(QApplication::activeWindow(), dialog_);
    window_system_->asked.clear();
  }
  void cleanup() {
    window_.reset();
    window_system_.reset();
  }

  // Minimised by its title bar, a key or a request, a dialog takes its window to the task bar,
  // and looks again once the window manager has had its time.
  void aMinimisedDialogTakesItsWindowAlong() {
    ReportMinimised(*dialog_, true);
    QVERIFY(Minimised(*window_));
    QCOMPARE(window_system_->Waiting(), 1u);
    QVERIFY(window_system_->asked.isEmpty());
  }

  // A task bar or Alt+Tab restores the window: the dialog comes back and asks to be activated,
  // as a dialog that the window manager has yet to map again would refuse the keyboard. A task
  // list may restore the dialog itself: its window comes back with it, and the dialog, shown by
  // then, is handed the keyboard.
  void aRestoredDialogOrWindowBringsBackBoth_data() {
    QTest::addColumn<bool>("dialog_restored");  // otherwise the window
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("the window restored by a task bar") << false << QStringList{"activation"};
    QTest::newRow("the dialog restored by a task list") << true << QStringList{"hand-over"};
  }
  void aRestoredDialogOrWindowBringsBackBoth() {
    QFETCH(bool, dialog_restored);
    QFETCH(QStringList, asked);
    ReportMinimised(*dialog_, true);
    ReportMinimised(dialog_restored ? *static_cast<QWidget*>(dialog_) : *window_, false);
    QVERIFY(!Minimised(*window_));
    QVERIFY(!Minimised(*dialog_));
    QVERIFY(dialog_->isVisible());
    QCOMPARE(window_system_->asked, asked);
  }

  // Metacity may carry out the window's minimise, asked for when the dialog was minimised, after
  // a task bar's activation has brought both back, and then hides the dialog with the window,
  // which it still holds minimised. When the window is restored, the dialog, shown in Qt's eyes,
  // refuses the keyboard: the window manager is asked to show it, and it is handed the keyboard
  // once shown, once; a dialog answered meanwhile and shown again at the next question is left to
  // the window manager.
  void aDialogHiddenWithItsWindowTakesTheKeyboardWhenShownAgain_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("shown again") << false << QStringList{"hand-over", "show", "hand-over"};
    QTest::newRow("answered, then shown at the next question")
        << true << QStringList{"hand-over", "show"};
  }
  void aDialogHiddenWithItsWindowTakesTheKeyboardWhenShownAgain() {
    QFETCH(bool, answered);
    QFETCH(QStringList, asked);
    ReportMinimised(*window_, true);
    ReportExposed(*dialog_, false);
    window_system_->hand_over = WindowSystem::HandOver::kRefused;
    ReportMinimised(*window_, false);
    QCOMPARE(window_system_->asked, (QStringList{"hand-over", "show"}));
    window_system_->hand_over = WindowSystem::HandOver::kTaken;
    if (answered) {
      dialog_->hide();
      dialog_->show();
    }
    ReportExposed(*dialog_, true);
    ReportExposed(*dialog_, true);
    QVERIFY(!Minimised(*dialog_));
    QCOMPARE(window_system_->asked, asked);
  }

  // A click on the window, or an activation of it, while its dialog waits. KWin takes the click
  // for the window and ignores an activation asked for the dialog then, but follows the
  // keyboard handed over by the program; where there is no hand-over, the dialog asks to be
  // activated. A task bar may activate the window before the window manager has carried out its
  // minimising after the dialog's: the minimised dialog would refuse the keyboard, and asks too,
  // once its window, restored with it as it comes back, has handed it the keyboard.
  void theWindowActivatedBringsBackItsDialog_data() {
    QTest::addColumn<bool>("dialog_minimised");
    QTest::addColumn<WindowSystem::HandOver>("hand_over");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("the dialog shown, on X11")
        << false << WindowSystem::HandOver::kTaken << QStringList{"hand-over"};
    QTest::newRow("the dialog shown, without a hand-over")
        << false << WindowSystem::HandOver::kNoWay << QStringList{"activation"};
    QTest::newRow("the dialog minimised, a task bar faster than the program")
        << true << WindowSystem::HandOver::kTaken << QStringList{"hand-over", "activation"};
  }
  void theWindowActivatedBringsBackItsDialog() {
    QFETCH(bool, dialog_minimised);
    QFETCH(WindowSystem::HandOver, hand_over);
    QFETCH(QStringList, asked);
    window_system_->hand_over = hand_over;
    if (dialog_minimised) ReportMinimised(*dialog_, true);
    ReportActivated(*window_);
    QVERIFY(!Minimised(*dialog_));
    QVERIFY(!Minimised(*window_));
    QVERIFY(dialog_->isVisible());
    QCOMPARE(window_system_->asked, asked);
  }

  // Xfwm4 minimises a dialog in three steps: it gives the window the keyboard, unmaps the
  // dialog, and reports the dialog minimised last. Brought back at the first step, the dialog
  // is handed the keyboard, which it refuses once unmapped; an activation asked for it there
  // would come after the minimise and undo it.
  void xfwm4sMinimiseInThreeStepsIsNotUndone() {
    window_system_->hand_over = WindowSystem::HandOver::kRefused;
    ReportActivated(*window_);
    QCOMPARE(window_system_->asked, QStringList{"hand-over"});
    ReportMinimised(*dialog_, true);
    QVERIFY(Minimised(*dialog_));
    QVERIFY(Minimised(*window_));
    QCOMPARE(window_system_->asked, QStringList{"hand-over"});
  }

  // Metacity ignores the window's minimise when a task bar's activation of the window came in
  // between, and Qt keeps the state that it asked for. Once the window manager has had its time,
  // the window system's word decides; where it cannot be asked, or holds the window minimised,
  // nothing changes.
  void aWindowThatTheWindowManagerDidNotMinimiseIsRestoredAfterItsGrace_data() {
    QTest::addColumn<std::optional<bool>>("window_minimised");
    QTest::addColumn<bool>("brought_back");
    QTest::newRow("not minimised: a task bar faster than the program")
        << std::optional<bool>(false) << true;
    QTest::newRow("minimised") << std::optional<bool>(true) << false;
    QTest::newRow("no window system to ask") << std::optional<bool>() << false;
  }
  void aWindowThatTheWindowManagerDidNotMinimiseIsRestoredAfterItsGrace() {
    QFETCH(std::optional<bool>, window_minimised);
    QFETCH(bool, brought_back);
    ReportMinimised(*dialog_, true);
    window_system_->window_minimised = window_minimised;
    window_system_->GraceOver();
    QCOMPARE(!Minimised(*window_), brought_back);
    QCOMPARE(!Minimised(*dialog_), brought_back);
    QCOMPARE(window_system_->asked, brought_back ? QStringList{"activation"} : QStringList{});
  }

  // By the end of the grace the pupil may have answered the dialog, or brought both back.
  void theLookAfterTheGraceLeavesAnAnsweredOrRestoredDialogAlone_data() {
    QTest::addColumn<bool>("answered");  // otherwise restored
    QTest::newRow("answered") << true;
    QTest::newRow("restored") << false;
  }
  void theLookAfterTheGraceLeavesAnAnsweredOrRestoredDialogAlone() {
    QFETCH(bool, answered);
    ReportMinimised(*dialog_, true);
    ReportMinimised(*window_, false);
    if (answered) dialog_->hide();
    window_system_->asked.clear();
    window_system_->window_minimised = false;
    window_system_->GraceOver();
    QVERIFY(!Minimised(*window_));
    QCOMPARE(dialog_->isVisible(), !answered);
    QVERIFY(window_system_->asked.isEmpty());
  }

  // Between two questions no dialog waits: the window restored or activated brings back none.
  void noDialogComesBackOnceAnswered() {
    dialog_->hide();
    ReportMinimised(*window_, true);
    ReportMinimised(*window_, false);
    ReportActivated(*window_);
    QVERIFY(!dialog_->isVisible());
    QVERIFY(window_system_->asked.isEmpty());
  }

  // A Wayland compositor gives a new dialog the keyboard itself, and hands it to the window
  // between one question's dialog and the next: a dialog comes back there only once it has had
  // the keyboard and lost it, and showing it again starts afresh.
  void onWaylandOnlyADialogThatHadTheKeyboardComesBack() {
    window_system_->gives_new_dialogs_the_keyboard = true;
    window_system_->hand_over = WindowSystem::HandOver::kNoWay;
    dialog_->hide();
    dialog_->show();
    ReportActivated(*window_);
    QVERIFY(window_system_->asked.isEmpty());

    ReportActivated(*dialog_);
    ReportActivated(*window_);
    QCOMPARE(window_system_->asked, QStringList{"activation"});

    window_system_->asked.clear();
    dialog_->hide();
    dialog_->show();
    ReportActivated(*window_);
    QVERIFY(window_system_->asked.isEmpty());
  }

 private:
  std::unique_ptr<FakeWindowSystem> window_system_;
  std::unique_ptr<QWidget> window_;
  QDialog* dialog_ = nullptr;  // owned by the window
};

QTEST_MAIN(DialogReturnTest)
#include "dialog_return_test.moc"
