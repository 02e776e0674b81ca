// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory over a school day: whole drills through the real Form1 and its real dialogs on the X
// server of $DISPLAY, answered by a scripted pupil, and the heap in use after each of them.
//   memory_bench MODE WARM_UP MEASURED RAW_FILE [--keep-heap]
// MODE is what one round does:
//   drills        a drill of twenty questions, each answered right and followed by Yes
//   quiet-drills  the same drill with every reply given at once, without a dialog: what the
//                 window keeps of a drill apart from its dialogs
//   prompts       the text prompt alone, opened and answered
//   questions     the yes/no box alone, opened and answered with Yes
// After WARM_UP rounds and after each of MEASURED more it takes the heap in use (glibc's
// in-use bytes of the arena and of mmapped blocks) and the resident memory, and writes them to
// RAW_FILE as "round heap_bytes rss_kilobytes", round 0 being the end of the warm-up. On standard
// output it prints one line: the least-squares growth per round of the heap, its first and last
// figure, then the same three for the resident memory, all in bytes.
// --keep-heap ends the process without tearing down the window and the application, so that what
// a heap profiler reports as never freed is everything the program held after the last round.
#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "drill/random_source.h"
#include "drill/tests/draws_for.h"
#include "window/form1.h"

namespace {

// Every question is 1/2 + 1/3, whose sum 5/6 is typed as 0, 5 and 6: the same dialogs, texts and
// printed lines in every drill, and never a zero sum that would skip its prompts.
class SameQuestion final : public drill::RandomSource {
 public:
  double Next() override { return draws_[next_++ % draws_.size()]; }
  void ReseedFromClock() override { next_ = 0; }

 private:
  const std::vector<double> draws_ = drill::testing::DrawsFor(1, 2, 1, 3);
  std::size_t next_ = 0;
};

const std::vector<std::string> kReplies = {"0", "5", "6"};

// Answers each dialog once it is on the screen and has the keyboard, as a pupil would: types the
// next reply into a prompt and presses Enter, or presses Enter on the yes/no box, whose default
// button is Yes. Works from a timer inside the dialog's own event loop, started as the dialog
// shows and paints or gets the keyboard, and polling in between.
class ScriptedPupil final : public QObject {
 public:
  ScriptedPupil() {
    qApp->installEventFilter(this);
    answer_.setSingleShot(true);
    connect(&answer_, &QTimer::timeout, this, &ScriptedPupil::Answer);
  }

  // Dialogs answered without the keyboard, which they did not get within the patience.
  int AnsweredInactive() const { return answered_inactive_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
      shown_ = static_cast<QDialog*>(watched);
      waited_ = 0;
      answer_.start(kRetryMs);
    } else if (watched == shown_ &&
               (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate)) {
      answer_.start(0);
    }
    return false;
  }

 private:
  static constexpr int kRetryMs = 5;
  static constexpr int kPatienceMs = 500;

  void Answer() {
    QDialog* const dialog = shown_;
    if (dialog == nullptr || !dialog->isVisible()) return;
    const QWindow* const window = dialog->windowHandle();
    const bool ready =
        window != nullptr && window->isExposed() && QApplication::activeWindow() == dialog;
    if (!ready) {
      if (waited_ < kPatienceMs) {
        waited_ += kRetryMs;
        answer_.start(kRetryMs);
        return;
      }
      ++answered_inactive_;
    }
    shown_ = nullptr;
    QWidget* const focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    if (qobject_cast<QMessageBox*>(dialog) == nullptr) {
      const QString reply = QString::fromStdString(kReplies[replies_++ % kReplies.size()]);
      for (const QChar character : reply) Press(focus, Qt::Key_unknown, character);
    }
    Press(focus, Qt::Key_Return, QChar('\r'));
  }

  static void Press(QWidget* target, Qt::Key key, QChar character) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(target, &release);
  }

  QPointer<QDialog> shown_;
  QTimer answer_;
  int waited_ = 0;
  int answered_inactive_ = 0;
  std::size_t replies_ = 0;
};

// Form1 with every reply given at once, so that a drill opens no dialog.
class QuietForm final : public quiz::Form1 {
 public:
  using Form1::Form1;
  std::string AskText(const std::string&, const std::string&) override {
    return kReplies[replies_++ % kReplies.size()];
  }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }

 private:
  std::size_t replies_ = 0;
};

struct Sample {
  double heap_bytes;
  double rss_kilobytes;
};

Sample Measure() {
  // Lets deferred deletions and pending repaints finish before the count.
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  const struct mallinfo2 info = mallinfo2();
  double rss = -1;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) rss = std::strtod(line.c_str() + 6, nullptr);
  }
  return {static_cast<double>(info.uordblks + info.hblkhd), rss};
}

// The least-squares slope of the figures against their round number.
double Slope(const std::vector<double>& figures) {
  const double n = static_cast<double>(figures.size());
  double sum_x = 0, sum_y = 0, sum_xx = 0, sum_xy = 0;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const double x = static_cast<double>(i);
    sum_x += x;
    sum_y += figures[i];
    sum_xx += x * x;
    sum_xy += x * figures[i];
  }
  return (n * sum_xy - sum_x * sum_y) / (n * sum_xx - sum_x * sum_x);
}

int Fail(int round) {
  std::cerr << "round " << round << " did not go as scripted\n";
  return 1;
}

void WaitUntilExposed(const QWidget& window) {
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool keep_heap = argc == 6 && std::string_view(argv[5]) == "--keep-heap";
  const std::string_view mode = argc == 5 || keep_heap ? argv[1] : "";
  if (mode != "drills" && mode != "quiet-drills" && mode != "prompts" && mode != "questions") {
    std::cerr << "usage: " << argv[0]
              << " drills|quiet-drills|prompts|questions WARM_UP MEASURED RAW_FILE [--keep-heap]\n";
    return 2;
  }
  const int warm_up = std::atoi(argv[2]);
  const int measured = std::atoi(argv[3]);
  if (warm_up < 0 || measured < 2) {
    std::cerr << "WARM_UP must be at least 0 and MEASURED at least 2\n";
    return 2;
  }
  // A real X server: the offscreen platform makes no native windows and hides most of the cost
  // of a dialog.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);

  SameQuestion generator;
  std::unique_ptr<quiz::Form1> form;
  if (mode == "quiet-drills") {
    form = std::make_unique<QuietForm>(generator);
  } else {
    form = std::make_unique<quiz::Form1>(generator);
  }
  ScriptedPupil pupil;
  form->show();
  WaitUntilExposed(*form);
  auto* const start = form->findChild<QPushButton*>(QStringLiteral("Command1"));

  // Each round checks that it did what it is counted as: a memory figure of drills that ended
  // early would mean nothing.
  constexpr int kLinesPerDrill = 24;  // twenty verdicts, two of the tally, the grade, the call
  int rounds = 0;
  const auto round = [&] {
    ++rounds;
    if (mode == "prompts") {
      return form->AskText("введите целую часть", "целая часть") ==
             kReplies[static_cast<std::size_t>(rounds - 1) % kReplies.size()];
    }
    if (mode == "questions") return form->AskYesNo("продолжить?", "далее");
    start->click();  // returns when the drill has ended
    return form->Printed().LineCount() == kLinesPerDrill * rounds;
  };

  // Everything the count itself needs is allocated before it starts.
  std::ofstream raw(argv[4]);
  std::vector<double> heap, rss;
  heap.reserve(static_cast<std::size_t>(measured) + 1);
  rss.reserve(static_cast<std::size_t>(measured) + 1);
  for (int i = 0; i < warm_up; ++i) {
    if (!round()) return Fail(rounds);
  }
  for (int i = 0; i <= measured; ++i) {
    if (i > 0 && !round()) return Fail(rounds);
    const Sample sample = Measure();
    heap.push_back(sample.heap_bytes);
    rss.push_back(sample.rss_kilobytes * 1024);
    raw << i << ' ' << static_cast<long long>(sample.heap_bytes) << ' '
        << static_cast<long long>(sample.rss_kilobytes) << '\n';
  }
  if (pupil.AnsweredInactive() > 0) {
    std::cerr << pupil.AnsweredInactive() << " dialogs were answered without the keyboard\n";
  }
  std::cout << std::fixed << std::setprecision(1) << Slope(heap) << ' ' << heap.front() << ' '
            << heap.back() << ' ' << Slope(rss) << ' ' << rss.front() << ' ' << rss.back() << '\n';
  const int status = raw.good() ? 0 : 1;
  if (keep_heap) {
    raw.close();
    std::cout.flush();
    // No destructor runs, of main's objects or of Qt's own global caches. A profiler that
    // records from a thread of its own gets a moment to write out the last allocations.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::_Exit(status);
  }
  return status;
}
