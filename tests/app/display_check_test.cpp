// Whether the editor would start Qt without a display it needs.
#include <gtest/gtest.h>

#include <ostream>

#include "display_check.h"

namespace kletko {
namespace {

// Checks DisplayMissing over a table of display settings, then checks that CurrentDisplaySetting
// puts command-line options ahead of the environment. Each Case holds a platform string, an X
// display and a Wayland display, in the order the table fills them, and the expected answer. The
// table covers the default platform, blank entries, platform arguments after a colon and fallback
// lists separated by semicolons. In that table a list needs a display unless one of its entries,
// such as offscreen, needs none. The environment test sets QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY in this process, so its steps depend on the order they run in.
struct Case {
  const char* name;
  DisplaySetting setting;
  bool missing;
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class DisplayCheckTest : public ::testing::TestWithParam<Case> {};

// The parameter supplies both the setting and the answer, so each row of the table is one test.
TEST_P(DisplayCheckTest, FindsAMissingDisplay) {
  EXPECT_EQ(DisplayMissing(GetParam().setting), GetParam().missing);
}

// The name generator turns each case's name into its test name, so names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayCheckTest,
    ::testing::Values(Case{"default_without_display", {"", "", ""}, true},
                      Case{"blank_platform_without_display", {" ; ", "", ""}, true},
                      Case{"xcb_without_display", {"xcb", "", ""}, true},
                      Case{"xcb_with_arguments", {"xcb:nomitshm", "", ""}, true},
                      Case{"wayland_without_display", {"wayland-egl", "", ""}, true},
                      Case{"fallback_list_of_desktops", {"wayland;xcb", "", ""}, true},
                      Case{"default_with_x", {"", ":0", ""}, false},
                      Case{"default_with_wayland", {"", "", "wayland-0"}, false},
                      Case{"xcb_with_x", {"xcb", ":1", ""}, false},
                      Case{"offscreen", {"offscreen", "", ""}, false},
                      Case{"minimal", {"minimal", "", ""}, false},
                      Case{"vnc_with_arguments", {"vnc:size=800x600", "", ""}, false},
                      Case{"list_ending_in_offscreen", {"xcb;offscreen", "", ""}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With xcb asked for in the environment and both displays unset, only an option passed to
// CurrentDisplaySetting can remove the need for a display.
TEST(DisplayCheck, CommandLineOptionsWinOverTheEnvironment) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  // With no option given, the xcb from the environment applies, and it needs a display that is
  // missing.
  EXPECT_TRUE(DisplayMissing(CurrentDisplaySetting({}, false)));
  // The offscreen platform named as an option replaces xcb from the environment and needs no
  // display.
  EXPECT_FALSE(DisplayMissing(CurrentDisplaySetting(QStringLiteral("offscreen"), false)));
  // A true second argument alone is enough to report no missing display, even with xcb and no
  // display set.
  EXPECT_FALSE(DisplayMissing(CurrentDisplaySetting({}, true)));
  // Once DISPLAY is set, the same xcb setting finds its display.
  qputenv("DISPLAY", ":3");
  EXPECT_FALSE(DisplayMissing(CurrentDisplaySetting({}, false)));
}

}  // namespace
}  // namespace kletko
