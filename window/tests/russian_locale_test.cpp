// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a Russian desktop: the C locale's decimal separator is ",", the dialogs'
// standard buttons are Russian (the dialogs load Qt's translations themselves), and replies still
// show with "." as the drill writes them.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <clocale>
#include <memory>

#include "pupil.h"
#include "shown_form.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

QString Shown(const QAbstractButton* button) { return button->text().remove('&'); }

}  // namespace

class RussianLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  // Without the Russian locale installed, the test would pass under the C locale and show
  // nothing.
  void initTestCase() {
    QVERIFY2(QByteArray(std::setlocale(LC_NUMERIC, nullptr)).startsWith("ru_RU"),
             "the locale ru_RU.UTF-8 is missing: run scripts/install-deps.sh test");
  }

  void repliesWithAPointOrACommaShowWithAPoint() {
    ShownForm shown;
    QVERIFY(shown.Show());
    const Form1& form = shown.form();
    {
      Pupil pupil;
      pupil
          .Then([](QWidget* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QCOMPARE(Shown(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("Отмена"));
            Reply("2.5")(dialog);
          })
          .Then(Reply("2,5"))
          .Then(Reply("-0,25"))
          .Then([](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box != nullptr);
            QCOMPARE(Shown(box->button(QMessageBox::Yes)), QStringLiteral("Да"));
            QCOMPARE(Shown(box->button(QMessageBox::No)), QStringLiteral("Нет"));
            AnswerNo()(dialog);
          });
      shown.Click("Command1");
      QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
      QVERIFY(pupil.AllStepsTaken());
    }
    QCOMPARE(form.GetBoxText(drill::Box::Text9), std::string("2.5"));
    QCOMPARE(form.GetBoxText(drill::Box::Text10), std::string("2.5"));
    QCOMPARE(form.GetBoxText(drill::Box::Text11), std::string("-0.25"));
  }
};

int main(int argc, char* argv[]) {
  // Qt sets the C locale from the environment when the application starts.
  qputenv("LC_ALL", "ru_RU.UTF-8");
  // No translations installed here: the dialogs load Qt's own as they first open.
  QApplication application(argc, argv);
  RussianLocaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "russian_locale_test.moc"
