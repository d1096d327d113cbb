/*
 * Writes a cell block as a new source table in one of several languages, or as CSV.
 * SourceFormOfPath picks the form from the file's extension. NewSourceText asks FrameOf for the
 * language's words around the outer bracket and for its bracket pair. It then nests rows, and
 * layers when there are more than one, with four-space indents. The table's name comes from
 * Identifier.
 */
#include "source_export.h"

#include <QFileInfo>

namespace kletko::interop {

namespace {

// The text's own words around the table: how it opens and closes, and the brackets of a group.
struct Frame {
  QByteArray head;  // before the outermost bracket
  char open;
  char close;
  QByteArray tail;  // after the outermost bracket
};

// The file's base name as a name of the language: letters, digits and "_", never a digit first.
QByteArray Identifier(const QString& name, bool upper) {
  QByteArray id;
  for (const QChar c : QFileInfo(name).completeBaseName()) {
    const bool ascii_letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                              (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    id += ascii_letter || digit ? c.toLatin1() : '_';
  }
  // An id made only of underscores becomes "level", and so does an empty base name, where the
  // count of 0 equals the size of 0; this also keeps id[0] from being read on an empty id.
  if (id.count('_') == id.size())
    id = "level";  // nothing of the name is left, as of "-"
  else if (id[0] >= '0' && id[0] <= '9')
    id.prepend("level_");
  // Only Rust asks for the upper-case form, for its constant.
  return upper ? id.toUpper() : id;
}

QByteArray Number(int value) {
  return QByteArray::number(value);
}

Frame FrameOf(SourceForm form, const CellBlock& block, const QString& name) {
  const QByteArray w = Number(block.Width());
  const QByteArray h = Number(block.Height());
  const QByteArray l = Number(block.LayerCount());
  const bool layers = block.LayerCount() > 1;
  switch (form) {
    case SourceForm::C:
      // For example, a file "map.h" with 3 layers of 4 x 2 cells gives "const unsigned char
      // map[3][2][4] = ".
      return {"const unsigned char " + Identifier(name, false) + (layers ? "[" + l + "]" : "") +
                  "[" + h + "][" + w + "] = ",
              '{', '}', ";\n"};
    case SourceForm::JavaScript:
      return {"const " + Identifier(name, false) + " = ", '[', ']', ";\n"};
    case SourceForm::Python:
      return {Identifier(name, false) + " = ", '[', ']', "\n"};
    case SourceForm::Rust: {
      // Rust array types nest from the inside: [u8; W] for a row, inside [..; H] for the rows,
      // inside [..; L] when there are several layers.
      const QByteArray rows = "[[u8; " + w + "]; " + h + "]";
      return {"pub const " + Identifier(name, true) + ": " +
                  (layers ? "[" + rows + "; " + l + "]" : rows) + " = ",
              '[', ']', ";\n"};
    }
    case SourceForm::Lua:
      return {"local " + Identifier(name, false) + " = ", '{', '}',
              "\nreturn " + Identifier(name, false) + "\n"};
    case SourceForm::Csv:
      // CSV has no frame, and NewSourceText returns before it would ask for one.
      break;
  }
  return {};
}

// The separator goes only between numbers, never after the last.
void AppendRow(QByteArray& text, const CellBlock& block, int y, int layer, const char* separator) {
  const uint8_t* codes = block.Row(y, layer);
  for (int x = 0; x < block.Width(); ++x) {
    if (x > 0)
      text += separator;
    text += Number(codes[x]);
  }
}

// Each row ends with LF, and an extra LF comes before every layer but the first, which leaves one
// empty line between layers.
QByteArray CsvText(const CellBlock& block) {
  QByteArray text;
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    if (layer > 0)
      text += '\n';
    for (int y = 0; y < block.Height(); ++y) {
      AppendRow(text, block, y, layer, ",");
      text += '\n';
    }
  }
  return text;
}

}  // namespace

SourceForm SourceFormOfPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("js"))
    return SourceForm::JavaScript;
  if (suffix == QLatin1String("py"))
    return SourceForm::Python;
  if (suffix == QLatin1String("rs"))
    return SourceForm::Rust;
  if (suffix == QLatin1String("lua"))
    return SourceForm::Lua;
  if (suffix == QLatin1String("csv"))
    return SourceForm::Csv;
  return SourceForm::C;
}

QByteArray NewSourceText(const CellBlock& block, SourceForm form, const QString& name) {
  if (form == SourceForm::Csv)
    return CsvText(block);
  const Frame frame = FrameOf(form, block, name);
  const bool layers = block.LayerCount() > 1;
  QByteArray text = frame.head;
  text += frame.open;
  text += '\n';
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    // When each layer gets its own brackets, rows sit one level deeper, at eight spaces.
    const QByteArray indent = layers ? "        " : "    ";
    if (layers) {
      text += "    ";
      text += frame.open;
      text += '\n';
    }
    for (int y = 0; y < block.Height(); ++y) {
      text += indent;
      text += frame.open;
      AppendRow(text, block, y, layer, ", ");
      text += frame.close;
      // Every row and layer closes with a trailing comma, which C initializers, JavaScript and
      // Python lists, Rust arrays and Lua tables all accept.
      text += ",\n";
    }
    if (layers) {
      text += "    ";
      text += frame.close;
      text += ",\n";
    }
  }
  // For example, one layer of 2 x 1 written for "a.py" gives "a = [\n    [1, 2],\n]\n".
  text += frame.close;
  text += frame.tail;
  return text;
}

}  // namespace kletko::interop
