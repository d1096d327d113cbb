#pragma once

#include <QDialog>
#include <optional>

#include "cell_address.h"

class QLabel;
class QLineEdit;

namespace kletko {

// "Перейти к ячейке": one line for a cell ("X Y" or "X, Y", a third number for the layer) or a
// byte offset of the binary export ("@N" or "0xHEX"), with the ranges the matrix takes shown
// under it. OK on a line that names no cell inside the matrix shows why and keeps the dialog
// open; on a good line it closes with the cell in Address().
class FormGoToCell : public QDialog {
  Q_OBJECT

 public:
  FormGoToCell(const MatrixSize& size, QWidget* parent);

  const std::optional<CellAddress>& Address() const { return address_; }

 public slots:
  void accept() override;

 private:
  MatrixSize size_;
  QLineEdit* line_ = nullptr;
  QLabel* error_ = nullptr;
  std::optional<CellAddress> address_;
};

}  // namespace kletko
