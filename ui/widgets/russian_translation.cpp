/*
 * Loads Qt's Russian base catalogue from Qt's translations directory and installs it with the
 * application as the translator's parent.
 */
#include "russian_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kletko {

bool InstallRussianTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !app.installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace kletko
