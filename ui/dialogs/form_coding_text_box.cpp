#include "form_coding_text_box.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

namespace kletko {

CodingTextBox::CodingTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CodingTextBox::ReplaceText(const QString& text) {
  // setPlainText clears the undo history and does not record the text it sets, so the
  // document holds the largest coding once.
  setPlainText(text);
  moveCursor(QTextCursor::Start);
  horizontalScrollBar()->setValue(0);
}

QString CodingTextBox::SelectedCodingText() const {
  // A selection spanning lines holds U+2029 wherever a line ended.
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  return text;
}

QMimeData* CodingTextBox::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelectedCodingText());
  return data;
}

}  // namespace kletko
