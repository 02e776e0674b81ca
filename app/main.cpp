// The program's start: one random generator and one window, until the window is closed.
#include <QApplication>

#include "drill/random_source.h"
#include "window/form1.h"
#include "window/translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  quiz::InstallQtTranslations(application);
  drill::ClockSeededRandom generator;
  quiz::Form1 form(generator);
  form.show();
  return QApplication::exec();
}
