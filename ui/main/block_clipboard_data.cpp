#include "block_clipboard_data.h"

#include <QImage>
#include <QMimeData>

#include "block_clipboard.h"
#include "block_picture.h"

namespace kletko {

// The picture is handed over as an image: the clipboard encodes it as PNG only when another
// program asks for it.
std::unique_ptr<QMimeData> MakeBlockClipboardData(const CellBlock& block,
                                                  const SymbolTable& symbols,
                                                  const QByteArray& text) {
  std::unique_ptr<QMimeData> data =
      text.isNull() ? MakeBlockMimeData(block) : MakeBlockMimeData(block, text);
  const QImage picture = DrawBlockPicture(block, symbols);
  if (!picture.isNull())
    data->setImageData(picture);
  return data;
}

}  // namespace kletko
