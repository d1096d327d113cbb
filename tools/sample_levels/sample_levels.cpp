/*
 * Builds each level of kSampleLevels on the heap and writes it into the folder as .mtx and .tls
 * files, plus a .rules file when the level has rules. Writing stops at the first failure and
 * returns that file's path, and any files already written stay. An empty result means every file
 * was written.
 */
#include "sample_levels.h"

#include <QDir>
#include <memory>

#include "file_io.h"
#include "matrix_file.h"
#include "symbol_file.h"

namespace kletko::samples {

QString WriteSampleLevels(const QString& folder) {
  const QDir dir(folder);
  for (const SampleLevel& sample : kSampleLevels) {
    // The cell store is 3 MB: on the heap.
    auto document = std::make_unique<Document>();
    sample.make(*document);
    const QString name = QString::fromLatin1(sample.name);
    const QString matrix = dir.filePath(name + QLatin1String(".mtx"));
    if (!WriteMatrixFile(matrix, *document))
      return matrix;
    const QString symbols = dir.filePath(name + QLatin1String(".tls"));
    if (!WriteSymbolFile(symbols, *document))
      return symbols;
    if (sample.rules != nullptr) {
      const QString rules = dir.filePath(name + QLatin1String(".rules"));
      const QByteArray text = sample.rules();
      if (!WriteFileSafely(rules, [&](QIODevice& out) { return WriteAll(out, text); }))
        return rules;
    }
  }
  return {};
}

}  // namespace kletko::samples
