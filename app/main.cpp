// The program's start: one random generator and one window, until the window is closed.
#include <malloc.h>
#include <QApplication>

#include "drill/random_source.h"
#include "window/desktop.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
  // A paste comes from the clipboard whole, megabytes of it, before its field cuts it. glibc
  // would raise its threshold for mapping a large block to the size of the last one freed and
  // keep the next ones in a heap it does not give back; held fixed, they go back when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  quiz::PrepareForDesktop();
  // Qt's own translations are loaded by the first dialog, not here: see EnsureQtTranslations.
  QApplication application(argc, argv);
  drill::ClockSeededRandom generator;
  quiz::Form1 form(generator, quiz::Form1::FittedToScreen{});
  form.show();
  return QApplication::exec();
}
