#pragma once

#include <QPlainTextEdit>

namespace kletko {

// The coding window's text box. It shows a coding's lines as paragraphs and gives them back
// with the coding's own line ends, CR LF, when the user copies or drags a selection.
class CodingTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CodingTextBox(QWidget* parent = nullptr);

  // Replaces the whole text and leaves the cursor at its start. The text goes into the
  // document in one piece and leaves no undo step behind.
  void ReplaceText(const QString& text);

  // The selected text with CR LF between its lines.
  QString SelectedCodingText() const;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace kletko
