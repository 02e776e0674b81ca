// The prompt and the yes/no question, driven through the keyboard and mouse as a pupil would.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "pupil.h"
#include "window/text_prompt.h"
#include "window/yes_no_box.h"

using namespace quiz;
using namespace quiz::testing;

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    parent_ = std::make_unique<QWidget>();
    parent_->resize(400, 300);
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
  }
  void cleanup() { parent_.reset(); }

  void promptShowsItsTextTitleAndAnEmptyFieldWithOkAsDefault() {
    Pupil pupil;
    pupil.Then([this](QWidget* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("целая часть"));
      QVERIFY(dialog->isModal());
      QCOMPARE(dialog->parentWidget(), parent_.get());
      auto* field = dialog->findChild<QLineEdit*>();
      QVERIFY(field != nullptr);
      QVERIFY(field->text().isEmpty());
      QCOMPARE(QApplication::focusWidget(), field);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
      QVERIFY(buttons->button(QDialogButtonBox::Ok)->isDefault());
      PressKey(Qt::Key_Return);
    });
    QCOMPARE(TextPrompt::Ask(QStringLiteral("введите целую часть"), QStringLiteral("целая часть"),
                             parent_.get()),
             QString());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QCOMPARE(pupil.DialogsMet(), QStringList{"целая часть: введите целую часть"});
  }

  void promptGivesTheTypedTextOnOk_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clickOk");  // otherwise Enter
    QTest::newRow("digits, Enter") << QStringLiteral("-12") << false;
    QTest::newRow("Cyrillic, Enter") << QStringLiteral("два с половиной") << false;
    QTest::newRow("fraction, OK clicked") << QStringLiteral("3/4") << true;
  }
  void promptGivesTheTypedTextOnOk() {
    QFETCH(QString, typed);
    QFETCH(bool, clickOk);
    Pupil pupil;
    pupil.Then([&](QWidget* dialog) {
      TypeText(typed);
      if (clickOk) {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
      } else {
        PressKey(Qt::Key_Return);
      }
    });
    QCOMPARE(TextPrompt::Ask("введите числитель", "числитель", parent_.get()), typed);
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  void promptGivesTheEmptyTextWhenLeftWithoutOk_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("closed") << 2;
  }
  void promptGivesTheEmptyTextWhenLeftWithoutOk() {
    QFETCH(int, way);
    Pupil pupil;
    pupil.Then([way](QWidget* dialog) {
      TypeText(QStringLiteral("7"));
      if (way == 0) ClickCancel()(dialog);
      if (way == 1) PressKey(Qt::Key_Escape);
      if (way == 2) QVERIFY(RequestClose(dialog));
    });
    QCOMPARE(TextPrompt::Ask("введите знаменатель", "знаменатель", parent_.get()), QString());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  void promptTakesAPastedTextOfAnyLength() {
    const QString long_text(200000, QLatin1Char('9'));
    QApplication::clipboard()->setText(long_text);
    QCOMPARE(QApplication::clipboard()->text(), long_text);
    Pupil pupil;
    pupil.Then([](QWidget*) {
      PressKey(Qt::Key_V, Qt::ControlModifier);
      PressKey(Qt::Key_Return);
    });
    QCOMPARE(TextPrompt::Ask("введите числитель", "числитель", parent_.get()), long_text);
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  void yesNoBoxAsksWithAQuestionIconAndYesAsDefault() {
    Pupil pupil;
    pupil.Then([this](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      QVERIFY(box != nullptr);
      QVERIFY(box->isModal());
      QCOMPARE(box->parentWidget(), parent_.get());
      QCOMPARE(box->icon(), QMessageBox::Question);
      QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
      PressKey(Qt::Key_Return);
    });
    QVERIFY(YesNoBox::Ask(QStringLiteral("продолжить?"), QStringLiteral("далее"), parent_.get()));
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QCOMPARE(pupil.DialogsMet(), QStringList{"далее: продолжить?"});
  }

  void yesNoBoxAnswersNoWhenNoIsClicked() {
    Pupil pupil;
    pupil.Then(AnswerNo());
    QVERIFY(!YesNoBox::Ask("продолжить?", "далее", parent_.get()));
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  // Qt would take Escape or closing for No; the question has no such way out.
  void yesNoBoxIgnoresEscapeAndClosing() {
    Pupil pupil;
    pupil.Then([](QWidget* dialog) {
      PressKey(Qt::Key_Escape);
      QVERIFY(dialog->isVisible());
      QVERIFY(!RequestClose(dialog));
      QVERIFY(!dialog->close());
      QVERIFY(dialog->isVisible());
      // Still waiting: a later answer is the one that counts.
      QTimer::singleShot(0, [] { PressKey(Qt::Key_Return); });
    });
    QVERIFY(YesNoBox::Ask("продолжить?", "далее", parent_.get()));
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

 private:
  std::unique_ptr<QWidget> parent_;
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
