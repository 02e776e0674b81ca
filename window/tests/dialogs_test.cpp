// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt and the yes/no question, driven through the keyboard and mouse as a pupil would;
// each is made once and asked again, as the window does.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "drill/drill.h"
#include "form/description.h"
#include "pupil.h"
#include "window/text_prompt.h"
#include "window/yes_no_box.h"

using namespace quiz;
using namespace quiz::testing;

class DialogsTest : public QObject {
  Q_OBJECT

 public:
  // How the pupil leaves a prompt with OK.
  enum class Leaving { kEnter, kOkClicked, kEnterAfterTabbingToOkAndBack };
  Q_ENUM(Leaving)

 private slots:
  void init() {
    parent_ = std::make_unique<QWidget>();
    parent_->resize(400, 300);
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
    prompt_ = new TextPrompt(parent_.get());
    box_ = new YesNoBox(parent_.get());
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
    QCOMPARE(Ask(QStringLiteral("введите целую часть"), QStringLiteral("целая часть")), QString());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QCOMPARE(pupil.DialogsMet(), QStringList{"целая часть: введите целую часть"});
  }

  // Each of the drill's prompts is wide enough for its title in the widest title bar.
  void promptIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("prompt");
    for (const drill::Prompt& prompt : drill::kPrompts) {
      QTest::newRow(std::string(prompt.title).c_str())
          << QString::fromUtf8(prompt.prompt.data(), static_cast<qsizetype>(prompt.prompt.size()));
    }
  }
  void promptIsWideEnoughForItsTitle() {
    QFETCH(QString, prompt);
    const QString title = QString::fromUtf8(QTest::currentDataTag());
    const int needed = TextPrompt::WidthForTitle(title);
    QVERIFY(needed > 150);  // a title of some letters beside four buttons
    int width = 0;
    Pupil pupil;
    pupil.Then([&width](QWidget* dialog) {
      width = dialog->width();
      PressKey(Qt::Key_Escape);
    });
    Ask(prompt, title);
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QVERIFY2(
        width >= needed,
        qPrintable(QStringLiteral("%1 wide for a title that needs %2").arg(width).arg(needed)));
  }

  void promptGivesTheTypedTextOnOk_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("digits, Enter") << QStringLiteral("-12") << Leaving::kEnter;
    QTest::newRow("Cyrillic, Enter") << QStringLiteral("два с половиной") << Leaving::kEnter;
    QTest::newRow("fraction, OK clicked") << QStringLiteral("3/4") << Leaving::kOkClicked;
    // OK stays the default once the focus has been on it and left it again.
    QTest::newRow("Tab, shift+Tab, Enter")
        << QStringLiteral("5") << Leaving::kEnterAfterTabbingToOkAndBack;
  }
  void promptGivesTheTypedTextOnOk() {
    QFETCH(QString, typed);
    QFETCH(Leaving, leaving);
    Pupil pupil;
    pupil.Then([&](QWidget* dialog) {
      TypeText(typed);
      QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      if (leaving == Leaving::kOkClicked) {
        QTest::mouseClick(ok, Qt::LeftButton);
        return;
      }
      if (leaving == Leaving::kEnterAfterTabbingToOkAndBack) {
        PressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        PressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit*>());
      }
      PressKey(Qt::Key_Return);
    });
    QCOMPARE(Ask("введите числитель", "числитель"), typed);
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
    QCOMPARE(Ask("введите знаменатель", "знаменатель"), QString());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  void promptCutsAPasteToTheLongestReply() {
    const auto longest = static_cast<qsizetype>(form::kLongestReply);
    const QString long_text = QString(longest, QLatin1Char('9')) + QStringLiteral("12345");
    QApplication::clipboard()->setText(long_text);
    QCOMPARE(QApplication::clipboard()->text(), long_text);
    Pupil pupil;
    pupil.Then([](QWidget*) {
      PressKey(Qt::Key_V, Qt::ControlModifier);
      PressKey(Qt::Key_Return);
    });
    QCOMPARE(Ask("введите числитель", "числитель"), long_text.left(longest));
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
    QVERIFY(AskYesNo());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QCOMPARE(pupil.DialogsMet(), QStringList{"далее: продолжить?"});
  }

  void yesNoBoxAnswersNoWhenNoIsClicked() {
    Pupil pupil;
    pupil.Then(AnswerNo());
    QVERIFY(!AskYesNo());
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
    QVERIFY(AskYesNo());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  // Asked again, each prompt shows its own text and title, starts empty, and has the keyboard
  // in its field; the question has Yes for Enter again, wherever the pupil left the focus.
  void reusedDialogsStartAfresh() {
    Pupil pupil;
    pupil.Then(Reply(QStringLiteral("12")))
        .Then([](QWidget* dialog) {
          auto* field = dialog->findChild<QLineEdit*>();
          QVERIFY(field->text().isEmpty());
          QCOMPARE(QApplication::focusWidget(), field);
          PressKey(Qt::Key_Return);
        })
        .Then([](QWidget*) {
          PressKey(Qt::Key_Tab);  // to No
          PressKey(Qt::Key_Return);
        })
        .Then(AnswerYes());
    QCOMPARE(Ask("введите целую часть", "целая часть"), QStringLiteral("12"));
    QCOMPARE(Ask("введите знаменатель", "знаменатель"), QString());
    QVERIFY(!AskYesNo());
    QVERIFY(AskYesNo());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
    QCOMPARE(pupil.DialogsMet(),
             (QStringList{"целая часть: введите целую часть", "знаменатель: введите знаменатель",
                          "далее: продолжить?", "далее: продолжить?"}));
  }

  // Each opens with its middle over the middle of its window, wherever the window stands, and
  // whether or not the window has a frame that the window system reports: Qt's own placing
  // guesses a frame of 10 by 40 pixels where it sees none, as under KWin, Metacity and Muffin.
  void dialogsOpenCentredOverTheirWindow_data() {
    QTest::addColumn<bool>("frameless");
    QTest::newRow("a window with a frame") << false;
    QTest::newRow("a window without a frame") << true;
  }
  void dialogsOpenCentredOverTheirWindow() {
    QFETCH(bool, frameless);
    parent_->setWindowFlag(Qt::FramelessWindowHint, frameless);
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));
    const auto centred = [this](QWidget* dialog) {
      const QPoint offset = dialog->frameGeometry().center() - parent_->frameGeometry().center();
      QVERIFY2(offset.manhattanLength() <= 2,
               qPrintable(QStringLiteral("%1, %2 off the middle").arg(offset.x()).arg(offset.y())));
    };
    Pupil pupil;
    pupil
        .Then([&](QWidget* dialog) {
          centred(dialog);
          PressKey(Qt::Key_Return);
        })
        .Then([&](QWidget* dialog) {
          centred(dialog);
          PressKey(Qt::Key_Return);
        })
        .Then([&](QWidget* dialog) {
          centred(dialog);
          PressKey(Qt::Key_Return);
        });
    Ask("введите целую часть", "целая часть");
    const QPoint moved_to = parent_->pos() + QPoint(40, 30);
    parent_->move(moved_to);
    QTRY_COMPARE(parent_->pos(), moved_to);
    Ask("введите знаменатель", "знаменатель");
    QVERIFY(AskYesNo());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  // A dialog minimised while it waits takes its window with it, and comes back raised and with
  // the keyboard whichever of the two is restored: a task bar restores the window, a task list
  // may restore the dialog itself.
  void aMinimisedDialogGoesAndComesBackWithItsWindow_data() {
    QTest::addColumn<bool>("restoreTheDialog");  // otherwise the window
    QTest::newRow("the window restored") << false;
    QTest::newRow("the dialog restored") << true;
  }
  void aMinimisedDialogGoesAndComesBackWithItsWindow() {
    QFETCH(bool, restoreTheDialog);
    const auto minimise_then_restore = [&](QWidget* dialog) {
      dialog->showMinimized();
      QTRY_VERIFY(parent_->isMinimized());
      (restoreTheDialog ? dialog : parent_.get())->showNormal();
      QTRY_VERIFY(!parent_->isMinimized());
      QTRY_VERIFY(!dialog->isMinimized());
      QTRY_COMPARE(QApplication::activeWindow(), dialog);
    };
    Pupil pupil;
    pupil
        .Then([&](QWidget* dialog) {
          minimise_then_restore(dialog);
          TypeText(QStringLiteral("7"));
          PressKey(Qt::Key_Return);
        })
        .Then([&](QWidget* dialog) {
          minimise_then_restore(dialog);
          PressKey(Qt::Key_Tab);  // to No
          PressKey(Qt::Key_Space);
        });
    QCOMPARE(Ask("введите числитель", "числитель"), QStringLiteral("7"));
    QVERIFY(!AskYesNo());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  // Restored when no dialog waits, the window brings back no dialog that was answered.
  void theWindowRestoredBetweenQuestionsShowsNoDialog() {
    Pupil pupil;
    pupil.Then([](QWidget*) { PressKey(Qt::Key_Return); });
    Ask("введите числитель", "числитель");
    parent_->showMinimized();
    QTRY_VERIFY(parent_->isMinimized());
    parent_->showNormal();
    QTRY_VERIFY(!parent_->isMinimized());
    QVERIFY(!prompt_->isVisible());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

  // Qt connects a dialog's window to the application as it shows, so that the application
  // follows the focus inside it, and leaves the connection behind when the dialog is answered;
  // the wait drops it, for a dialog shown again at every question, and the next showing
  // connects it again. Fails when a Qt update stops leaving it (the drop is needless) or stops
  // connecting it again (the drop is wrong).
  void anAnsweredDialogLeavesNoConnectionToTheApplication() {
    {
      QDialog plain(parent_.get());
      QTimer::singleShot(0, &plain, &QDialog::accept);
      plain.exec();
      QVERIFY2(plain.windowHandle()->disconnect(qApp),
               "Qt leaves an answered dialog's window unconnected by itself now");
    }
    for (int showing = 1; showing <= 2; ++showing) {
      qsizetype heard = 0;
      Pupil pupil;
      pupil.Then([&heard](QWidget*) {
        const QSignalSpy focus_moves(qApp, &QGuiApplication::focusObjectChanged);
        PressKey(Qt::Key_Tab);  // to OK
        heard = focus_moves.count();
        PressKey(Qt::Key_Escape);
      });
      Ask("введите числитель", "числитель");
      QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
      QVERIFY2(heard > 0, qPrintable(QStringLiteral("showing %1: the application did not follow "
                                                    "the focus in the dialog")
                                         .arg(showing)));
      QVERIFY2(!prompt_->windowHandle()->disconnect(qApp),
               qPrintable(QStringLiteral("showing %1 left a connection").arg(showing)));
    }
  }

  // The waits end without an answer when the dialog goes with its window.
  void waitsEndWithoutAnAnswerWhenTheWindowGoes() {
    Pupil pupil;
    pupil.Then([this](QWidget*) { parent_.reset(); });
    QVERIFY(!prompt_->Ask("введите целую часть", "целая часть").has_value());
    QVERIFY2(pupil.Trouble().isEmpty(), qPrintable(pupil.Trouble()));
  }

 private:
  QString Ask(const QString& prompt, const QString& title) {
    return prompt_->Ask(prompt, title).value_or(QStringLiteral("(no answer)"));
  }
  bool AskYesNo() {
    const std::optional<bool> yes =
        box_->Ask(QStringLiteral("продолжить?"), QStringLiteral("далее"));
    if (!yes) qWarning("the question ended without an answer");
    return yes.value_or(false);
  }

  std::unique_ptr<QWidget> parent_;
  // Owned by the parent, as the window owns its dialogs.
  TextPrompt* prompt_ = nullptr;
  YesNoBox* box_ = nullptr;
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
