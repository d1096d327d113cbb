// One editor of the clipboard test between two processes, on a real display:
//
//   clipboard_child copy    a 4 x 3 matrix of 2 layers, every cell selected, both layers copied
//                           (Ctrl+Shift+C); prints "copied" and keeps the clipboard until killed
//   clipboard_child paste   prints the clipboard's text and picture size, writes the block in
//                           place (Ctrl+Shift+V, at the cell it was copied from) into an empty
//                           6 x 5 matrix of 2 layers viewed from column 2, row 3, prints every
//                           row of both layers and ends
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "form_main.h"
#include "scripted_dialogs.h"

namespace kletko::testing {
namespace {

void Say(const QString& line) {
  std::fputs((line + u'\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QString Escaped(QString text) {
  return text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
}

void SetDimensions(Document& document, int width, int height) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(width);
  geometry.SetHeight(height);
  geometry.SetLayerCount(2);
}

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString role = app.arguments().value(1);
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat);
  Document document;
  ScriptedDialogs dialogs;
  FormMain window(document, settings, &dialogs);
  window.show();

  if (role == QLatin1String("copy")) {
    SetDimensions(document, 4, 3);
    for (int layer = 1; layer <= 2; ++layer) {
      for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 4; ++column)
          document.SetCell(column, row, layer,
                           static_cast<uint8_t>(100 * (layer - 1) + 10 * row + column));
      }
    }
    window.RunCommand(MainCommand::SelectAll);
    window.RunCommand(MainCommand::CopyAllLayers);
    Say(QStringLiteral("copied"));
    return app.exec();
  }
  if (role == QLatin1String("paste")) {
    SetDimensions(document, 6, 5);
    // Scrolled, so that only the place the block came from puts it at column 1, row 1.
    document.Geometry().SetFirstColumn(2);
    document.Geometry().SetFirstRow(3);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    Say(QStringLiteral("text: ") + Escaped(data->text()));
    Say(QStringLiteral("picture: %1 x %2")
            .arg(qvariant_cast<QImage>(data->imageData()).width())
            .arg(qvariant_cast<QImage>(data->imageData()).height()));
    window.RunCommand(MainCommand::PasteInPlace);
    for (int layer = 1; layer <= 2; ++layer) {
      for (int row = 1; row <= 5; ++row) {
        QStringList codes;
        for (int column = 1; column <= 6; ++column)
          codes << QString::number(document.Cells().At(column, row, layer));
        Say(QStringLiteral("cells %1: ").arg(layer) + codes.join(u' '));
      }
    }
    return 0;
  }
  return 2;
}

}  // namespace
}  // namespace kletko::testing

int main(int argc, char** argv) {
  return kletko::testing::Run(argc, argv);
}
