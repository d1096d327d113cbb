#pragma once

#include <QDialog>
#include <array>

class QSpinBox;

namespace kletko {

// The size of a new matrix as typed in FormNewMatrix.
struct NewMatrixSize {
  int width = 10;
  int height = 10;
  int layer_count = 1;
  int view_width = 10;
  int view_height = 10;
};

// "Новая матрица": width, height, layers and view size typed as numbers, each held within the
// range the dimensions dialog admits. OK accepts, Esc and "Отмена" reject.
class FormNewMatrix : public QDialog {
  Q_OBJECT

 public:
  FormNewMatrix(const NewMatrixSize& start, QWidget* owner);

  NewMatrixSize Size() const;

 private:
  std::array<QSpinBox*, 5> boxes_{};
};

}  // namespace kletko
