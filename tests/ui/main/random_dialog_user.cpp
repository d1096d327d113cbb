/*
 * Drives a dialog with random input drawn through Below and Between from the shared generator.
 * Play is the entry point for modal dialogs: it counts each opening by object name, makes up to 39
 * actions while the dialog stays shown, then tries Leave and finally close. Poke gives a window
 * that blocks nothing one action, or closes it. Act chooses among mouse, key, typed text, slider,
 * list and resize actions.
 */
#include "random_dialog_user.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include "main_window_fixture.h"

namespace kletko::testing {

namespace {

bool StillShown(const QWidget* dialog) {
  return dialog->isVisible();
}

}  // namespace

void RandomDialogUser::Play(QWidget* dialog) {
  ++openings_[dialog->objectName()];
  // Below(40) gives 0 to 39 actions, so a dialog may get none and go straight to Leave; the loop
  // stops as soon as an action hides it.
  for (int actions = Below(40); actions > 0 && StillShown(dialog); --actions)
    Act(dialog);
  if (StillShown(dialog))
    Leave(dialog);
  // Leave may click a button that keeps the dialog open, or find no buttons, so close makes sure
  // the dialog is hidden before Play returns.
  if (StillShown(dialog))
    dialog->close();
}

void RandomDialogUser::Poke(QWidget* window) {
  // One time in eight the window is closed instead of acted on.
  if (Below(8) == 0) {
    window->close();
    return;
  }
  Act(window);
}

void RandomDialogUser::Act(QWidget* dialog) {
  ++actions_;
  // Ten equal cases: mouse 3 in 10, keys 2, typing 1, sliders 2, lists 1, resize 1.
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
      return Mouse(AnyControl(dialog));
    case 3:
    case 4:
      return Key(AnyControl(dialog));
    case 5:
      return Type(AnyControl(dialog));
    case 6:
    case 7:
      return MoveSliders(dialog);
    case 8:
      return ChooseListItem(dialog);
    default:
      return Resize(dialog);
  }
}

QWidget* RandomDialogUser::AnyControl(QWidget* dialog) {
  QList<QWidget*> controls = dialog->findChildren<QWidget*>();
  controls.removeIf([](const QWidget* w) { return !w->isVisible() || w->isWindow(); });
  // The dialog itself is the target when it has no visible child control, and otherwise one time
  // in ten.
  if (controls.isEmpty() || Below(10) == 0)
    return dialog;
  return controls[Below(static_cast<int>(controls.size()))];
}

// Mostly inside the widget, sometimes well outside it on any side.
QPoint RandomDialogUser::AnyPoint(const QWidget* widget) {
  // A 100 px wide widget gives x in -2..102 three times in four and -300..400 otherwise; Between
  // includes both ends.
  const int margin = Below(4) == 0 ? 300 : 2;
  return {Between(-margin, widget->width() + margin), Between(-margin, widget->height() + margin)};
}

void RandomDialogUser::Mouse(QWidget* target) {
  static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  const Qt::MouseButton button = buttons[Below(3)];
  // A press can close the dialog and delete the target; the guard then turns null and the moves,
  // release and click are skipped.
  QPointer<QWidget> guard = target;
  SendPress(target, AnyPoint(target), button);
  for (int moves = Below(4); moves > 0 && guard; --moves)
    SendMove(target, AnyPoint(target), button);
  if (guard && Below(6) != 0)  // now and then the release goes astray
    SendRelease(target, AnyPoint(target), button);
  if (guard && Below(3) == 0) {
    if (auto* button_control = qobject_cast<QAbstractButton*>(target))
      button_control->click();
  }
}

void RandomDialogUser::Key(QWidget* target) {
  static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,     Qt::Key_Down,
                             Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,
                             Qt::Key_Space,  Qt::Key_Return,   Qt::Key_Enter,  Qt::Key_Escape,
                             Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Delete, Qt::Key_Backspace,
                             Qt::Key_A,      Qt::Key_C,        Qt::Key_V,      Qt::Key_F1,
                             Qt::Key_F4,     Qt::Key_F5};
  // NoModifier is listed twice, so two keys in five carry no modifier.
  static const Qt::KeyboardModifiers modifiers[] = {
      Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};
  QTest::keyClick(target, static_cast<Qt::Key>(keys[Below(std::size(keys))]),
                  modifiers[Below(std::size(modifiers))]);
}

void RandomDialogUser::Type(QWidget* target) {
  static const char* const texts[] = {
      "a", "Я", "ё", "12", "стена!", "😀", "\t", "Ω≈", "xxxxxxxxxxxxxx"};
  const QString text = QString::fromUtf8(texts[Below(std::size(texts))]);
  QWidget* receiver = QApplication::focusWidget() != nullptr && Below(2) == 0
                          ? QApplication::focusWidget()
                          : target;
  // Text is sent one UTF-16 unit at a time, so the emoji arrives as two events, each holding half
  // of a surrogate pair.
  for (QChar character : text)
    QTest::sendKeyEvent(QTest::Click, receiver, Qt::Key_unknown, QString(character), {});
}

void RandomDialogUser::MoveSliders(QWidget* dialog) {
  const QList<QAbstractSlider*> sliders = dialog->findChildren<QAbstractSlider*>();
  if (sliders.isEmpty())
    return;
  QAbstractSlider* slider = sliders[Below(static_cast<int>(sliders.size()))];
  switch (Below(3)) {
    case 0:
      // The range reaches 5 past each end, so out-of-range values are passed to setValue too.
      slider->setValue(Between(slider->minimum() - 5, slider->maximum() + 5));
      break;
    case 1:
      // Actions 1 through SliderMove cover every SliderAction except SliderNoAction.
      slider->triggerAction(
          static_cast<QAbstractSlider::SliderAction>(Between(1, QAbstractSlider::SliderMove)));
      break;
    default:  // a thumb drag, step by step
      slider->setSliderDown(true);
      for (int moves = Below(5); moves > 0; --moves)
        slider->setSliderPosition(Between(slider->minimum(), slider->maximum()));
      slider->setSliderDown(false);
  }
}

void RandomDialogUser::ChooseListItem(QWidget* dialog) {
  const QList<QComboBox*> lists = dialog->findChildren<QComboBox*>();
  if (lists.isEmpty())
    return;
  QComboBox* list = lists[Below(static_cast<int>(lists.size()))];
  // The range includes -1, which clears the choice, and count, one past the last item.
  list->setCurrentIndex(Between(-1, list->count()));
}

void RandomDialogUser::Resize(QWidget* dialog) {
  const bool tiny = Below(3) == 0;
  dialog->resize(tiny ? QSize(Below(40), Below(40)) : QSize(Below(1400), Below(1100)));
  if (Below(4) == 0)
    dialog->showMaximized();
  // Processing events lets the resize and maximize take effect before the next action.
  QApplication::processEvents();
}

void RandomDialogUser::Leave(QWidget* dialog) {
  switch (Below(4)) {
    case 0: {
      QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
      if (!buttons.isEmpty())
        buttons[Below(static_cast<int>(buttons.size()))]->click();
      break;
    }
    case 1:
      QTest::keyClick(dialog, Qt::Key_Escape);
      break;
    case 2:
      QTest::keyClick(dialog, Qt::Key_Return);
      break;
    default:
      dialog->close();
  }
}

}  // namespace kletko::testing
