/*
 * Asks for one cell: a prompt, the line, the ranges of the matrix and a red error line above OK
 * and Cancel. OK goes to accept, which parses the line against the size taken at construction. A
 * refusal shows its reason and keeps the dialog open; a good line stores the address and closes
 * it.
 */
#include "form_go_to_cell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kletko {

namespace {

constexpr char kTitle[] = "Перейти к ячейке";
constexpr char kPrompt[] = "Столбец и строка (слой третьим числом) или смещение «@N», «0xHEX»:";
constexpr char kOkText[] = "OK";
constexpr char kCancelText[] = "Отмена";

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

FormGoToCell::FormGoToCell(const MatrixSize& size, QWidget* parent) : QDialog(parent), size_(size) {
  setObjectName(QStringLiteral("FormGoToCell"));
  setWindowTitle(Text(kTitle));
  auto* prompt = new QLabel(Text(kPrompt), this);
  line_ = new QLineEdit(this);
  line_->setObjectName(QStringLiteral("CellText"));
  prompt->setBuddy(line_);
  // The ranges are built from the same size_ that accept parses against.
  auto* ranges = new QLabel(CellAddressRanges(size_), this);
  ranges->setObjectName(QStringLiteral("CellRanges"));
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("CellError"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #c00000"));
  auto* ok = new QPushButton(Text(kOkText), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(Text(kCancelText), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(ok, &QPushButton::clicked, this, &FormGoToCell::accept);
  connect(cancel, &QPushButton::clicked, this, &FormGoToCell::reject);
  // A new line clears the refusal of the old one.
  connect(line_, &QLineEdit::textEdited, error_, &QLabel::clear);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(line_);
  layout->addWidget(ranges);
  layout->addWidget(error_);
  layout->addLayout(buttons);
  // The window keeps the layout's size hint as its fixed size, so it follows the room the error
  // line takes.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  line_->setFocus();
}

void FormGoToCell::accept() {
  const CellAddressResult result = ParseCellAddress(line_->text(), size_);
  if (!result.address) {
    error_->setText(result.error);
    // The refused line is selected, so the next keystroke replaces it.
    line_->selectAll();
    line_->setFocus();
    return;
  }
  // address_ is set only here, so Address() stays empty unless a good line was accepted.
  address_ = result.address;
  QDialog::accept();
}

}  // namespace kletko
