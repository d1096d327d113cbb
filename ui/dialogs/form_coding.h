#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace kletko {

class CodingTextBox;
class Document;

// The text coding window: a choice of coding at the top and the matrix coded as text below,
// for the user to copy into program source. Each opening creates it anew; closing deletes it.
class FormCoding : public QDialog {
  Q_OBJECT

 public:
  explicit FormCoding(const Document& document, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceLabelAndList();
  void ShowCoding(int mode);
  void FitTextBox();

  const Document& document_;
  QLabel* label_;
  QComboBox* combo_;
  CodingTextBox* text_;
  bool centred_after_show_ = false;
};

}  // namespace kletko
