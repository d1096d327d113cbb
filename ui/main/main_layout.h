#pragma once

namespace kletko {

// Places of the main window's controls that follow the client size. Each step fails when the
// size it sets would be below zero; the layout then stops at that step, as the window system
// refuses it, and later steps (the palette redraw included) wait for the next resize.
struct MainLayout {
  int steps_done = 0;  // 0..9; step 9 is the palette redraw
  int field_width = 0;
  int field_height = 0;
  int vscroll_left = 0;
  int vscroll_height = 0;
  int hscroll_top = 0;
  int hscroll_width = 0;
  int lscroll_left = 0;
  int lscroll_top = 0;

  bool PaletteRedrawn() const { return steps_done == 9; }
};

// The layout for a client area of width x height pixels below the menu bar.
MainLayout ComputeMainLayout(int width, int height);

// Design places, in pixels of the client area below the menu bar. The height leaves the whole
// palette (its last row and the strip below it) clear of the status bar: 168 + 518 + 17.
inline constexpr int kDesignClientWidth = 792;
inline constexpr int kDesignClientHeight = 703;
inline constexpr int kToolBarHeight = 24;
inline constexpr int kStatusBarHeight = 17;
inline constexpr int kPanelWidth = 144;  // Tool and Tools
inline constexpr int kToolTop = 24;
inline constexpr int kToolsTop = 168;
inline constexpr int kToolsHeight = 518;
inline constexpr int kFieldTop = 24;
inline constexpr int kScrollBarThickness = 17;
inline constexpr int kLScrollHeight = 73;

}  // namespace kletko
