/*
 * Works out the layout as a chain of eight steps joined by &&. The first size that comes out
 * negative stops the chain and leaves the later fields at zero. Only a full chain counts the ninth
 * step, the palette redraw.
 */
#include "main_layout.h"

namespace kletko {

MainLayout ComputeMainLayout(int width, int height) {
  MainLayout layout;
  // Each step either sets its value or ends the layout; positions never fail, sizes do.
  auto size_step = [&layout](int& target, int value) {
    if (value < 0)
      return false;
    target = value;
    ++layout.steps_done;
    return true;
  };
  auto position_step = [&layout](int& target, int value) {
    target = value;
    ++layout.steps_done;
    return true;
  };
  // A width of 150 gives 150 - 18 - 144 = -12, so steps_done stays 0 and no field is set.
  const bool done = size_step(layout.field_width, width - 18 - 144) &&
                    size_step(layout.field_height, height - 42 - 17) &&
                    position_step(layout.vscroll_left, width - 17) &&
                    size_step(layout.vscroll_height, height - 115 - 17) &&
                    position_step(layout.hscroll_top, height - 17 - 17) &&
                    size_step(layout.hscroll_width, width - 17 - 144) &&
                    position_step(layout.lscroll_left, width - 17) &&
                    position_step(layout.lscroll_top, height - 91 - 17);
  if (done)
    ++layout.steps_done;  // the palette redraw
  return layout;
}

}  // namespace kletko
