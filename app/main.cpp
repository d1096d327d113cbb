#include <QApplication>
#include <QWidget>

#include "texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(kletko::texts::kProgramTitle));
  window.resize(792, 691);
  window.show();
  return app.exec();
}
