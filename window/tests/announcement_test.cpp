// What a screen reader is told at each step of a drill, and by the other buttons: one message a
// step, announced by a notification object of the window, and the question in every prompt.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QTest>

#include "form/build_settings.h"
#include "pupil.h"
#include "shown_form.h"
#include "window/form1.h"

using namespace quiz;
using namespace quiz::testing;

namespace {

QStringList& Announced() {
  static QStringList messages;
  return messages;
}

// A notification that shows itself is what a screen reader speaks.
void RecordAnnouncement(QAccessibleEvent* event) {
  if (event->type() != QAccessible::ObjectShow) return;
  QAccessibleInterface* shown = event->accessibleInterface();
  if (shown != nullptr && shown->role() == QAccessible::Notification) {
    Announced() << shown->text(QAccessible::Name);
  }
}

}  // namespace

class AnnouncementTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QAccessible::installUpdateHandler(&RecordAnnouncement);
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform != nullptr);
    platform->setActive(true);
  }
  void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
  void init() {
    FormTestCase::init();
    Announced().clear();
  }

  void eachStepOfADrillIsSaidOnce() {
    shown_ = std::make_unique<ShownForm>(
        std::vector<Addends>{{1, 2, 1, 3}, {-5, 3, -2, 3}, {1, 2, -1, 2}});
    QVERIFY(shown_->Show());
    form_ = &shown_->form();
    Announced().clear();
    const auto replying = [](const char* text, const char* heard) {
      return [text, heard](QWidget* dialog) {
        QCOMPARE(dialog->accessibleDescription(), QString::fromUtf8(heard));
        Reply(QString::fromUtf8(text))(dialog);
      };
    };
    const char* first = "Сложи: одна вторая плюс одна третья.";
    const char* second = "Сложи: минус пять третьих плюс минус две третьих.";
    Pupil pupil;
    pupil.Then(replying("0", first)).Then(replying("5", first)).Then(replying("6", first));
    pupil.Then(AnswerYes());
    pupil.Then(replying("-2", second)).Then(replying("2", second)).Then(replying("3", second));
    pupil.Then(AnswerYes()).Then(AnswerNo());
    shown_->Click("Command1");
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QTRY_COMPARE(Announced().size(), 6);
    QCOMPARE(Announced(),
             (QStringList{
                 "Вопрос 1. Сложи: одна вторая плюс одна третья.",
                 "Правильно. Ответ: пять шестых.",
                 "Вопрос 2. Сложи: минус пять третьих плюс минус две третьих.",
                 "Неправильно. Правильный ответ: минус две целых одна третья.",
                 "Вопрос 3. Сложи: одна вторая плюс минус одна вторая. Сумма равна нулю, ответ "
                 "вводить не нужно. Правильно. Ответ: ноль.",
                 "количество заданных вопросов 3. количество правильных ответов 2. оценка 2.",
             }));
  }

  void informationAndClearingAreSaidAsPrinted() {
    shown_->Click("Command2");
    QTRY_COMPARE(Announced().size(), 1);
    QCOMPARE(Announced().last(),
             QStringLiteral("целое число введи так. например 2 целых : сначала 2 затем 0 и затем "
                            "1. результат ноль- ввести только 0."));
    shown_->Click("Command4");
    QTRY_COMPARE(Announced().size(), 2);
    QCOMPARE(Announced().last(), QString::fromUtf8(form::build_settings::kAuthorName) + ". " +
                                     QString::fromUtf8(form::build_settings::kAuthorInstitution) +
                                     ".");
    shown_->Click("Command3");
    QTRY_COMPARE(Announced().size(), 3);
    QCOMPARE(Announced().last(), QStringLiteral("экран очищен."));
  }
};

QTEST_MAIN(AnnouncementTest)
#include "announcement_test.moc"
