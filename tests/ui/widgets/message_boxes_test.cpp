// Questions and error reports as real message boxes, driven from inside their own event loop.

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "form_line.h"
#include "modal_driver.h"
#include "qt_user_dialogs.h"

namespace kletko {

namespace {

// The title a box gets when Ask receives an empty title, and the title expected of error reports.
const QString kProgramTitle = QStringLiteral("Клеткограф");

// How the test ends the box.
enum class Finish { ClickYes, ClickNo, ClickCancel, PressReturn, PressEscape, CloseBox };

// What a message box looked like while it was open.
struct SeenBox {
  bool seen = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Counts every button, not only the standard ones, so comparing it with 2 or 3 shows that no
  // extra button was added.
  int button_count = 0;
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;
  QMessageBox::StandardButton escape_button = QMessageBox::NoButton;
  QWidget* parent = nullptr;
  // The window-system owner of the box, read from its native window; null when the box has none.
  QWindow* transient_parent = nullptr;
};

SeenBox Inspect(QMessageBox* box) {
  SeenBox seen;
  seen.seen = true;
  seen.text = box->text();
  seen.title = box->windowTitle();
  seen.icon = box->icon();
  seen.buttons = box->standardButtons();
  seen.button_count = static_cast<int>(box->buttons().size());
  // standardButton gives NoButton when the default or escape button is unset or is not a standard
  // one.
  seen.default_button = box->standardButton(box->defaultButton());
  seen.escape_button = box->standardButton(box->escapeButton());
  seen.parent = box->parentWidget();
  seen.transient_parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
  return seen;
}

// button() returns null for a button the box lacks, so ClickCancel suits only boxes with Cancel,
// as in the data rows.
void FinishBox(QMessageBox* box, Finish finish) {
  switch (finish) {
    case Finish::ClickYes:
      box->button(QMessageBox::Yes)->click();
      break;
    case Finish::ClickNo:
      box->button(QMessageBox::No)->click();
      break;
    case Finish::ClickCancel:
      box->button(QMessageBox::Cancel)->click();
      break;
    case Finish::PressReturn:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case Finish::PressEscape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    // Closing a message box counts as pressing its escape button, so these rows expect No, or
    // Cancel when the box has one.
    case Finish::CloseBox:
      box->close();
      break;
  }
}

// Inspects the next message box that opens, then ends it as `finish` says.
void WhenBoxOpens(SeenBox& seen, Finish finish) {
  testing::WhenModalOpens([&seen, finish](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
      return;
    // Assigning a whole SeenBox sets seen only when a message box was actually inspected.
    seen = Inspect(box);
    FinishBox(box, finish);
  });
}

}  // namespace

class MessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void AskShowsAPlainQuestionAndReturnsTheAnswer_data();
  void AskShowsAPlainQuestionAndReturnsTheAnswer();
  void ShowErrorShowsOneOkWithTheErrorIcon_data();
  void ShowErrorShowsOneOkWithTheErrorIcon();
};

void MessageBoxesTest::AskShowsAPlainQuestionAndReturnsTheAnswer_data() {
  QTest::addColumn<Buttons>("buttons");
  QTest::addColumn<QString>("title");
  QTest::addColumn<Finish>("finish");
  QTest::addColumn<Answer>("expected");

  // The trailing spaces stay: the title check compares exactly, so Ask must pass the title to the
  // box unchanged.
  const QString new_title = QStringLiteral("Создание нового    ");
  QTest::newRow("yes/no: Yes") << Buttons::YesNo << QString() << Finish::ClickYes << Answer::Yes;
  QTest::newRow("yes/no: No") << Buttons::YesNo << QString() << Finish::ClickNo << Answer::No;
  // Return picks the default button, which is Yes for both button sets.
  QTest::newRow("yes/no: Return takes the default")
      << Buttons::YesNo << QString() << Finish::PressReturn << Answer::Yes;
  QTest::newRow("yes/no: Escape") << Buttons::YesNo << QString() << Finish::PressEscape
                                  << Answer::No;
  QTest::newRow("yes/no: close box")
      << Buttons::YesNo << QString() << Finish::CloseBox << Answer::No;
  QTest::newRow("yes/no/cancel: Yes")
      << Buttons::YesNoCancel << new_title << Finish::ClickYes << Answer::Yes;
  QTest::newRow("yes/no/cancel: No")
      << Buttons::YesNoCancel << new_title << Finish::ClickNo << Answer::No;
  QTest::newRow("yes/no/cancel: Cancel")
      << Buttons::YesNoCancel << new_title << Finish::ClickCancel << Answer::Cancel;
  QTest::newRow("yes/no/cancel: Return takes the default")
      << Buttons::YesNoCancel << QString() << Finish::PressReturn << Answer::Yes;
  QTest::newRow("yes/no/cancel: Escape")
      << Buttons::YesNoCancel << QString() << Finish::PressEscape << Answer::Cancel;
  QTest::newRow("yes/no/cancel: close box")
      << Buttons::YesNoCancel << new_title << Finish::CloseBox << Answer::Cancel;
}

// Every row checks the box's text, title, lack of icon, buttons, default and escape buttons and
// parent, then the answer that Ask maps from how the box was ended.
void MessageBoxesTest::AskShowsAPlainQuestionAndReturnsTheAnswer() {
  QFETCH(Buttons, buttons);
  QFETCH(QString, title);
  QFETCH(Finish, finish);
  QFETCH(Answer, expected);
  QWidget owner;
  QtUserDialogs dialogs(&owner, {});
  const QString text = QStringLiteral("Сохранить изменения?");

  SeenBox seen;
  // Queued before Ask, because Ask blocks in the box's event loop until the hook ends it.
  WhenBoxOpens(seen, finish);
  const Answer answer = dialogs.Ask(text, buttons, title);

  QVERIFY(seen.seen);
  QCOMPARE(seen.text, text);
  // An empty title falls back to kProgramTitle.
  QCOMPARE(seen.title, title.isEmpty() ? kProgramTitle : title);
  QCOMPARE(seen.icon, QMessageBox::NoIcon);
  const bool with_cancel = buttons == Buttons::YesNoCancel;
  QCOMPARE(seen.buttons, with_cancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                     : QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(seen.button_count, with_cancel ? 3 : 2);
  QCOMPARE(seen.default_button, QMessageBox::Yes);
  // Escape and closing map to Cancel when the box has one, otherwise to No.
  QCOMPARE(seen.escape_button, with_cancel ? QMessageBox::Cancel : QMessageBox::No);
  QCOMPARE(seen.parent, &owner);
  QCOMPARE(answer, expected);
}

void MessageBoxesTest::ShowErrorShowsOneOkWithTheErrorIcon_data() {
  // Whether a progress window is up when the error is shown.
  QTest::addColumn<bool>("progress_up");
  QTest::newRow("no progress window") << false;
  QTest::newRow("in front of the progress window") << true;
}

void MessageBoxesTest::ShowErrorShowsOneOkWithTheErrorIcon() {
  QFETCH(bool, progress_up);
  QWidget owner;
  QtUserDialogs dialogs(&owner, {});
  if (progress_up) {
    // Shows the progress window first, so the report must open in front of it.
    dialogs.ShowProgress();
    dialogs.SetProgressCaption(QStringLiteral("Сохранение файла. Пожалуйста подождите..."));
  }
  const QString text = QStringLiteral("Произошла ошибка при сохранении");

  SeenBox seen;
  // Return ends a box whose only button is OK.
  WhenBoxOpens(seen, Finish::PressReturn);
  dialogs.ShowError(text);

  QVERIFY(seen.seen);
  QCOMPARE(seen.text, text);
  QCOMPARE(seen.title, kProgramTitle);
  QCOMPARE(seen.icon, QMessageBox::Critical);
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen.button_count, 1);
  if (progress_up) {
    // Owned by the progress window, the box is stacked above it by the window system.
    FormLine* progress = dialogs.ProgressWindow();
    QCOMPARE(seen.parent, progress);
    QCOMPARE(seen.transient_parent, progress->windowHandle());
    QVERIFY2(progress->isVisible(), "the caller hides the progress window, not the report");
  } else {
    // Without a progress window, the report is owned by the widget passed to QtUserDialogs.
    QCOMPARE(seen.parent, &owner);
  }
}

}  // namespace kletko

// Creates the application and runs each slot, with every row of a _data slot in turn.
QTEST_MAIN(kletko::MessageBoxesTest)
#include "message_boxes_test.moc"
