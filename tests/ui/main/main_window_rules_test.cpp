// The main window's rules that need no window: layout numbers, the settings store, the toolbar
// keys and the input codes.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <array>

#include "cell_editing.h"
#include "main_layout.h"
#include "main_toolbar.h"
#include "virtual_keys.h"
#include "window_settings.h"

namespace kletko {
namespace {

// One client size and the layout expected for it; only the first steps_done values of expected
// matter.
struct LayoutCase {
  int width, height;
  MainLayout expected;
};

TEST(MainLayout, FollowsTheClientSizeAndStopsAtTheFirstRefusedStep) {
  const LayoutCase cases[] = {
      // The design size: the field is 630 x 632 pixels.
      {792, 691, {9, 630, 632, 775, 559, 657, 631, 775, 583}},
      {792, 703, {9, 630, 644, 775, 571, 669, 631, 775, 595}},
      {1000, 800, {9, 838, 741, 983, 668, 766, 839, 983, 692}},
      // Narrower than 162: nothing moves.
      {161, 691, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Wide enough but lower than 59: only the field's width.
      {162, 58, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
      // From 59 to 131: the field's size and VScroll's left edge.
      {300, 59, {3, 138, 0, 283, 0, 0, 0, 0, 0}},
      {300, 131, {3, 138, 72, 283, 0, 0, 0, 0, 0}},
      {300, 132, {9, 138, 73, 283, 0, 98, 139, 283, 24}},
  };
  // Each case is traced by its size, so a failure names the client size that caused it.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const MainLayout got = ComputeMainLayout(c.width, c.height);
    EXPECT_EQ(got.steps_done, c.expected.steps_done);
    // The palette counts as redrawn only when all nine steps ran.
    EXPECT_EQ(got.PaletteRedrawn(), c.expected.steps_done == 9);
    // Only the values of the steps that ran are defined.
    const auto values = [](const MainLayout& l) {
      // The values are listed in step order, so array index i holds the result of step i + 1.
      return std::array<int, 8>{l.field_width, l.field_height,  l.vscroll_left, l.vscroll_height,
                                l.hscroll_top, l.hscroll_width, l.lscroll_left, l.lscroll_top};
    };
    const auto got_values = values(got);
    const auto expected_values = values(c.expected);
    // The ninth step has no value in the array, so at most eight values are compared; for example,
    // the 300 x 59 case compares only 138, 0 and 283.
    for (int step = 0; step < std::min(c.expected.steps_done, 8); ++step)
      EXPECT_EQ(got_values[step], expected_values[step]) << "step " << step + 1;
  }
}

// Each test gets its own INI file; dir_ is declared before settings_ so its path exists when the
// store is built.
class WindowSettingsTest : public testing::Test {
 protected:
  QTemporaryDir dir_;
  QSettings settings_{dir_.filePath(QStringLiteral("store.ini")), QSettings::IniFormat};
};

TEST_F(WindowSettingsTest, ReadsStoredPositionsAsTheyStandAndFallsBackTo1000) {
  struct Case {
    const char* left;  // null: key missing
    const char* top;
    QPoint expected;
  };
  // Stored values are in twips, 15 to a pixel: 1500 / 15 = 100 and 1000 / 15 rounds to 67, while "
  // 150 " still reads as 10 despite the spaces.
  const Case cases[] = {
      {nullptr, nullptr, {67, 67}},  // 1000 / 15, the first start
      {"1500", "3000", {100, 200}},
      {"-300", "0", {-20, 0}},
      {"abc", "", {67, 67}},  // no number counts as missing
      {"12x", " 150 ", {67, 10}},
      {"99999999999999", "-99999999999999", {10000000, -10000000}},  // kept within a window's reach
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.left ? c.left : "(missing)"));
    // Clearing the store stops one case's keys from leaking into the next case, where a missing
    // key must stay missing.
    settings_.clear();
    if (c.left)
      settings_.setValue(QStringLiteral("Settings/MainLeft"), QString::fromUtf8(c.left));
    if (c.top)
      settings_.setValue(QStringLiteral("Settings/MainTop"), QString::fromUtf8(c.top));
    EXPECT_EQ(ReadWindowPosition(settings_), c.expected);
  }
}

TEST_F(WindowSettingsTest, WritesTheFrameInTwipsAsDecimalTextAndReadsItBack) {
  // At 15 twips to a pixel, -10 becomes -150, 20 becomes 300, 800 becomes 12000 and 730 becomes
  // 10950.
  WriteWindowPlacement(settings_, QRect(-10, 20, 800, 730));
  settings_.beginGroup(QStringLiteral("Settings"));
  EXPECT_EQ(settings_.value(QStringLiteral("MainLeft")).toString(), QStringLiteral("-150"));
  EXPECT_EQ(settings_.value(QStringLiteral("MainTop")).toString(), QStringLiteral("300"));
  EXPECT_EQ(settings_.value(QStringLiteral("MainWidth")).toString(), QStringLiteral("12000"));
  EXPECT_EQ(settings_.value(QStringLiteral("MainHeight")).toString(), QStringLiteral("10950"));
  settings_.endGroup();
  EXPECT_EQ(ReadWindowPosition(settings_), QPoint(-10, 20));
}

// Only exact, case-sensitive names map to a command; lower case, a trailing space, an empty string
// and an unlisted name all give nullopt.
TEST(ToolbarDispatch, MatchesKeysExactlyWithCase) {
  struct Case {
    const char* key;
    std::optional<MainCommand> command;
  };
  const Case cases[] = {
      {"New", MainCommand::New}, {"Open", MainCommand::Open}, {"Save", MainCommand::Save},
      {"Cut", MainCommand::Cut}, {"Copy", MainCommand::Copy}, {"Paste", MainCommand::Paste},
      {"new", std::nullopt},     {"Save ", std::nullopt},     {"", std::nullopt},
      {"SaveAs", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToolbarCommandOfKey(QString::fromUtf8(c.key)), c.command) << c.key;
}

// Keys outside the six arrows and page keys give 0; single buttons map to 1, 2 and 4, other
// buttons to 0, and a set of buttons ORs them, so Left plus Right gives 3.
TEST(InputCodes, MapQtKeysAndButtonsToTheirValues) {
  EXPECT_EQ(VirtualKeyOf(Qt::Key_PageUp), kKeyPageUp);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_PageDown), kKeyPageDown);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Left), kKeyLeft);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Up), kKeyUp);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Right), kKeyRight);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Down), kKeyDown);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Home), 0);
  EXPECT_EQ(ButtonValueOf(Qt::LeftButton), 1);
  EXPECT_EQ(ButtonValueOf(Qt::RightButton), 2);
  EXPECT_EQ(ButtonValueOf(Qt::MiddleButton), 4);
  EXPECT_EQ(ButtonValueOf(Qt::BackButton), 0);
  EXPECT_EQ(ButtonsValueOf(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(ButtonsValueOf(Qt::NoButton), 0);
}

}  // namespace
}  // namespace kletko
