/*
 * Builds the fixed-size About box by hand. The constructor sets up the window and places the
 * emblem; BuildTexts lays out the title, version and description labels on the right, and
 * BuildRule adds the etched rule. An OK button accepts the dialog, and the box is then centred on
 * the screen.
 */
#include "form_about.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_font.h"
#include "form_about_rule.h"
#include "program_emblem.h"
#include "texts.h"
#include "window_placement.h"

namespace kletko {

namespace {

constexpr char kCaption[] = "О программе...";
constexpr char kVersion[] = "Версия 1.1";
constexpr const char* kDescriptions[] = {
    "© 2026, команда разработчиков Клеткографа",
    "Домашняя страница: см. файл README",
    "Связь: через трекер задач проекта",
};
constexpr char kOkText[] = "OK";

constexpr int kTextLeft = 70;
constexpr int kTextWidth = 259;
constexpr int kEmblemSide = 48;

// The texts are UTF-8 literals, so each is converted explicitly.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Creates a label at a fixed place whose text is forced to black, whatever the palette says.
QLabel* MakeText(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

}  // namespace

FormAbout::FormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FormAbout"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Text(kCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(DialogFont());

  auto* emblem = new QLabel(this);
  emblem->setObjectName(QStringLiteral("Picture1"));
  // The 50-pixel frame holds the 48-pixel emblem with a one-pixel line on each side.
  emblem->setGeometry(8, 16, 50, 50);
  emblem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  emblem->setLineWidth(1);
  emblem->setAlignment(Qt::AlignCenter);
  emblem->setPixmap(ProgramEmblem().pixmap(kEmblemSide));

  BuildTexts();
  BuildRule();

  // The one button is both the default and the cancel button: Enter presses it as the default,
  // Esc closes the box as QDialog does for every dialog.
  auto* ok = new QPushButton(Text(kOkText), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // The button ends at x 340 and y 142, leaving 6 pixels to the right edge and 10 to the bottom.
  ok->setGeometry(256, 119, 84, 23);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  CentreOnScreen(*this);
}

void FormAbout::BuildTexts() {
  QLabel* title = MakeText(this, QStringLiteral("namep"), Text(texts::kProgramTitle),
                           QRect(kTextLeft, 16, kTextWidth, 16));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  MakeText(this, QStringLiteral("lblVersion"), Text(kVersion),
           QRect(kTextLeft, 32, kTextWidth, 15));
  // The three description lines sit 16 pixels apart, at 48, 64 and 80.
  for (int i = 0; i < 3; ++i) {
    MakeText(this, QStringLiteral("lblDescription_%1").arg(i), Text(kDescriptions[i]),
             QRect(kTextLeft, 48 + 16 * i, kTextWidth, 14));
  }
}

// An etched rule across the whole box: a grey line with a white one, two pixels wide, below it.
void FormAbout::BuildRule() {
  auto* light = new FormAboutRule(Qt::white, this);
  light->setObjectName(QStringLiteral("Line1_0"));
  // The strips start left of the box and end exactly at its right edge of 346 (−25 + 371 and −26 +
  // 372); grey is at y 107, white at 108–109.
  light->setGeometry(-25, 108, 371, 2);
  auto* shade = new FormAboutRule(QColor(128, 128, 128), this);
  shade->setObjectName(QStringLiteral("Line1_1"));
  shade->setGeometry(-26, 107, 372, 1);
}

}  // namespace kletko
