/*
 * Each setter stores its bound or value, then clamps the value back into range.
 */
#include "scroll_axis.h"

#include <algorithm>

namespace kletko {

bool ScrollAxis::Clamp() {
  // The max keeps the range valid when the maximum is below the minimum: with minimum 1 and
  // maximum 0, the value stays 1.
  const int clamped = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
  if (clamped == value_)
    return false;
  value_ = clamped;
  return true;
}

bool ScrollAxis::SetMinimum(int minimum) {
  minimum_ = minimum;
  return Clamp();
}

bool ScrollAxis::SetMaximum(int maximum) {
  maximum_ = maximum;
  return Clamp();
}

bool ScrollAxis::SetValue(int value) {
  const int old = value_;
  value_ = value;
  Clamp();
  return value_ != old;
}

}  // namespace kletko
