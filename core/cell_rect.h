#pragma once

#include <algorithm>

namespace kletko {

// A rectangle of matrix cells: columns left .. left + width - 1 and rows top .. top + height - 1,
// counted from 1 as the matrix counts them.
struct CellRect {
  int left = 1;
  int top = 1;
  int width = 0;
  int height = 0;

  int Right() const { return left + width - 1; }
  int Bottom() const { return top + height - 1; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(width) * height; }
  bool Contains(int column, int row) const {
    return column >= left && column <= Right() && row >= top && row <= Bottom();
  }

  // The rectangle with these two corner cells, given in any order.
  static CellRect Spanning(int column1, int row1, int column2, int row2) {
    const int left = std::min(column1, column2);
    const int top = std::min(row1, row2);
    return {left, top, std::max(column1, column2) - left + 1, std::max(row1, row2) - top + 1};
  }

  // The cells in both; empty (width or height 0) when they do not meet.
  CellRect Intersected(const CellRect& other) const {
    const int new_left = std::max(left, other.left);
    const int new_top = std::max(top, other.top);
    const int right = std::min(Right(), other.Right());
    const int bottom = std::min(Bottom(), other.Bottom());
    if (right < new_left || bottom < new_top)
      return {new_left, new_top, 0, 0};
    return {new_left, new_top, right - new_left + 1, bottom - new_top + 1};
  }

  bool operator==(const CellRect&) const = default;
};

}  // namespace kletko
