/*
 * Asks for the size of a new matrix, one spin box a row, each limited to its row's range and
 * started from the given size. The order of kRows, of the start values, of boxes_ and of the
 * fields Size reads back must all agree.
 */
#include "form_new_matrix.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "capacity.h"

namespace kletko {

namespace {

// A spin box's object name, its caption and the range it admits.
struct BoxRow {
  const char* name;
  const char* caption;
  int minimum;
  int maximum;
};

// The ranges of the dimensions dialog's bars.
constexpr BoxRow kRows[] = {
    {"NewWidth", "Ширина:", 2, kMaxColumns},           {"NewHeight", "Высота:", 2, kMaxRows},
    {"NewLayers", "Количество слоёв:", 1, kMaxLayers}, {"NewViewWidth", "Видимая ширина:", 1, 40},
    {"NewViewHeight", "Видимая высота:", 1, 30},
};

}  // namespace

FormNewMatrix::FormNewMatrix(const NewMatrixSize& start, QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormNewMatrix"));
  setWindowTitle(QStringLiteral("Новая матрица"));
  auto* form = new QFormLayout(this);
  // In kRows order: width, height, layers, then view width and height.
  const int values[] = {start.width, start.height, start.layer_count, start.view_width,
                        start.view_height};
  // boxes_ has five slots, one for each row of kRows.
  for (size_t i = 0; i < boxes_.size(); ++i) {
    auto* box = new QSpinBox(this);
    box->setObjectName(QLatin1String(kRows[i].name));
    // The range is set before the value, so a start value outside it is pulled in: a start width
    // of 1 shows as 2.
    box->setRange(kRows[i].minimum, kRows[i].maximum);
    box->setValue(values[i]);
    box->setAccelerated(true);
    form->addRow(QString::fromUtf8(kRows[i].caption), box);
    boxes_[i] = box;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  // The width's text is selected, so typing replaces it at once.
  boxes_[0]->selectAll();
}

NewMatrixSize FormNewMatrix::Size() const {
  // Read back in the same order the boxes were built.
  return {boxes_[0]->value(), boxes_[1]->value(), boxes_[2]->value(), boxes_[3]->value(),
          boxes_[4]->value()};
}

}  // namespace kletko
