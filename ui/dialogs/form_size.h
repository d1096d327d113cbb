#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

namespace kletko {

class Document;

// The matrix dimensions dialog: width, height, view width, view height and layer count on five
// bars, with the matrix's size in bytes. Loads its values from the document's geometry and
// writes them back on OK; every way of closing it destroys it.
class FormSize : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 415;
  static constexpr int kClientHeight = 257;
  // The client area's fixed place, from the screen's top-left corner.
  static constexpr int kClientLeft = 444;
  static constexpr int kClientTop = 363;

  // The bars in order: width, height, view width, view height, layer count.
  static constexpr int kBarCount = 5;

  explicit FormSize(Document& document, QWidget* parent = nullptr);

  // Refreshes the five value labels and the byte size from the bars.
  void UpdateSizeLabels();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LoadGeometry();
  void StoreGeometry();
  void PlaceOnScreen();

  Document& document_;
  std::array<QScrollBar*, kBarCount> bars_{};
  std::array<QLabel*, kBarCount> value_labels_{};
  QLabel* byte_size_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kletko
