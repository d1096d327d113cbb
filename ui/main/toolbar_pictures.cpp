/*
 * Turns letter grids into toolbar icons. Each key owns sixteen rows of sixteen letters, and
 * ColorOf maps each letter to a colour. DrawPicture paints that colour into an ARGB image of the
 * same size, which ToolbarPicture passes to PixelArtIcon. A compile-time check makes sure each row
 * has exactly one letter per pixel, so drawing never reads past a row. Each call draws its picture
 * anew.
 */
#include "toolbar_pictures.h"

#include <QImage>
#include <array>
#include <string_view>

#include "pixel_art.h"

namespace kletko {

namespace {

// This one constant is both width and height: it sets the number of rows per picture, each row's
// length and the image's size.
constexpr int kSide = 16;
using PixelRows = std::array<const char*, kSide>;

// The classic 16-colour palette, by letter; '.' is the transparent ground. Silver is left out:
// it is the image list's transparent colour.
QColor ColorOf(char letter) {
  // Letters are lowercase only. Any other character, such as an uppercase letter or a typing slip,
  // falls to the default and shows as a transparent pixel rather than failing.
  switch (letter) {
    case 'k':
      return QColor(0, 0, 0);
    case 'm':
      return QColor(128, 0, 0);
    case 'g':
      return QColor(0, 128, 0);
    case 'o':
      return QColor(128, 128, 0);
    case 'n':
      return QColor(0, 0, 128);
    case 'p':
      return QColor(128, 0, 128);
    case 't':
      return QColor(0, 128, 128);
    case 'd':
      return QColor(128, 128, 128);
    case 'r':
      return QColor(255, 0, 0);
    case 'l':
      return QColor(0, 255, 0);
    case 'y':
      return QColor(255, 255, 0);
    case 'b':
      return QColor(0, 0, 255);
    case 'f':
      return QColor(255, 0, 255);
    case 'c':
      return QColor(0, 255, 255);
    case 'w':
      return QColor(255, 255, 255);
    default:
      return QColor(Qt::transparent);
  }
}

// The key must match the button key exactly, with case, for ToolbarPicture to find it.
struct Picture {
  const char* key;
  PixelRows rows;
};

// Each picture row by row, one letter a pixel.
// clang-format off
constexpr std::array<Picture, 6> kPictures = {{
    {"New", {
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkwwk...",
        "..kwwwwwwkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................"}},
    {"Open", {
        "................",
        "..........kkk...",
        ".........k...k.k",
        "..............kk",
        ".kkkk........kkk",
        "kyyyyk..........",
        "kyooookkkkkk....",
        "kyooooooooook...",
        "kyoookkkkkkkkkkk",
        "kyookyyyyyyyyyk.",
        "kyokyyyyyyyyyk..",
        "kykyyyyyyyyyk...",
        "kkyyyyyyyyyk....",
        "kkkkkkkkkkk.....",
        "................",
        "................"}},
    {"Save", {
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkkk.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkok.",
        ".kokwwwwwwwwkok.",
        ".kookkkkkkkkook.",
        ".kooooooooooook.",
        ".koookkkkkkkook.",
        ".kooknnnnkdkook.",
        ".kooknnnnkdkook.",
        ".kooknnnnkdkook.",
        "..kokkkkkkkkkok.",
        "...kkkkkkkkkkkk.",
        "................"}},
    {"Cut", {
        "................",
        "....k.....k.....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        ".......k........",
        "......nkn.......",
        "...nnnn.nnnn....",
        "..n..nn.nn..n...",
        ".n...n...n...n..",
        ".n...n...n...n..",
        ".n...n...n...n..",
        "..nnn.....nnn...",
        "................"}},
    {"Copy", {
        "kkkkkk..........",
        "kwwwwkk.........",
        "kwwwwkwk........",
        "kwnnnkkkk.......",
        "kwwwwwwwk.......",
        "kwnnnkkkkkk.....",
        "kwwwwkwwwwkk....",
        "kwnnnkwwwwkwk...",
        "kwwwwknnnnkkkk..",
        "kkkkkkwwwwwwwk..",
        ".....knnnnnnwk..",
        ".....kwwwwwwwk..",
        ".....knnnnnnwk..",
        ".....kwwwwwwwk..",
        ".....kkkkkkkkk..",
        "................"}},
    {"Paste", {
        "....kkkkkk......",
        ".kkkkddddkkkk...",
        "kmmkdwwwwdkmmk..",
        "kmkkkkkkkkkkmk..",
        "kmmmmmmmmmmmmk..",
        "kmmmmmmmmmmmmk..",
        "kmmmmmkkkkkkkk..",
        "kmmmmmkwwwwwkk..",
        "kmmmmmkwwwwwkwk.",
        "kmmmmmkwnnnkkkkk",
        "kmmmmmkwwwwwwwwk",
        "kmmmmmkwnnnnnnwk",
        "kmmmmmkwwwwwwwwk",
        ".kkkkkkwnnnnnnwk",
        "......kwwwwwwwwk",
        "......kkkkkkkkkk"}},
}};
// clang-format on

constexpr bool EveryRowIsFull() {
  // A constexpr function, so a row that is too short or too long fails the build instead of making
  // DrawPicture read past the row or leave pixels unset.
  for (const Picture& picture : kPictures) {
    for (const char* row : picture.rows) {
      if (std::string_view(row).size() != kSide)
        return false;
    }
  }
  return true;
}
static_assert(EveryRowIsFull(), "every picture row holds one letter per pixel");

QImage DrawPicture(const PixelRows& rows) {
  // The alpha channel of ARGB32 is what lets the '.' pixels stay see-through.
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      image.setPixelColor(x, y, ColorOf(rows[y][x]));
  }
  return image;
}

}  // namespace

QIcon ToolbarPicture(const QString& key) {
  for (const Picture& picture : kPictures) {
    // The search is linear and case-sensitive: "save" matches nothing and gives the empty icon
    // below.
    if (key == QLatin1String(picture.key))
      return PixelArtIcon(DrawPicture(picture.rows));
  }
  return {};
}

}  // namespace kletko
