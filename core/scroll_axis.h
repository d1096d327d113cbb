#pragma once

namespace kletko {

// One axis of the geometry with a scroll bar's rules: the value always lies within
// [minimum, maximum] and is pulled back into range whenever the maximum changes. Unlike a
// QAbstractSlider it never lowers its minimum, so a maximum of 0 keeps the value at 1.
class ScrollAxis {
 public:
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Value() const { return value_; }
  int SmallChange() const { return small_change_; }
  int LargeChange() const { return large_change_; }

  // Each setter returns whether the value (the position) changed.
  bool SetMinimum(int minimum);
  bool SetMaximum(int maximum);
  bool SetValue(int value);
  void SetSmallChange(int change) { small_change_ = change; }
  void SetLargeChange(int change) { large_change_ = change; }

  bool operator==(const ScrollAxis&) const = default;

 private:
  bool Clamp();

  int minimum_ = 1;
  int maximum_ = 1;
  int value_ = 1;
  int small_change_ = 1;
  int large_change_ = 1;
};

}  // namespace kletko
