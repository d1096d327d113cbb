#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <random>

class QWidget;

namespace kletko::testing {

// A random user inside a dialog: presses, drags and releases on its controls and beside them,
// keys and typed text (Cyrillic and characters outside the Basic Multilingual Plane too),
// scroll-bar, slider and list moves, resizes down to 0 x 0; then the dialog is left by a random
// way out: a button, Esc, Enter or the close box.
class RandomDialogUser {
 public:
  explicit RandomDialogUser(std::mt19937& random) : random_(random) {}

  // Plays a burst of input on `dialog` until it closes or the burst ends, then closes it if it
  // is still shown.
  void Play(QWidget* dialog);

  // Acts once on a window that does not block the main window (the help window).
  void Poke(QWidget* window);

  const QMap<QString, int>& Openings() const { return openings_; }
  int Actions() const { return actions_; }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void Act(QWidget* dialog);
  QWidget* AnyControl(QWidget* dialog);
  QPoint AnyPoint(const QWidget* widget);
  void Mouse(QWidget* target);
  void Key(QWidget* target);
  void Type(QWidget* target);
  void MoveSliders(QWidget* dialog);
  void ChooseListItem(QWidget* dialog);
  void Resize(QWidget* dialog);
  void Leave(QWidget* dialog);

  std::mt19937& random_;
  QMap<QString, int> openings_;
  int actions_ = 0;
};

}  // namespace kletko::testing
