#include <QApplication>
#include <QSettings>

#include "document.h"
#include "form_main.h"
#include "russian_translation.h"
#include "texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  kletko::InstallRussianTranslation(app);
  const QString title = QString::fromUtf8(kletko::texts::kProgramTitle);
  QSettings settings(title, title);
  kletko::Document document;
  kletko::FormMain window(document, settings);
  window.show();
  return app.exec();
}
