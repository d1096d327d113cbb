// Standard buttons read in Russian once Qt's own catalogue is installed.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTest>

#include "modal_driver.h"
#include "qt_user_dialogs.h"
#include "russian_translation.h"

namespace kletko {

namespace {

// The visible texts of a question's buttons, access-key marks removed, Yes first.
QStringList AskButtonTexts(QtUserDialogs& dialogs) {
  QStringList texts;
  // The hook reads the texts and leaves the box open, so the driver rejects it and Ask returns.
  testing::WhenModalOpens([&texts](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
      return;
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      texts << box->button(button)->text().remove(QLatin1Char('&'));
  });
  dialogs.Ask(QStringLiteral("Сохранить изменения?"), Buttons::YesNoCancel);
  return texts;
}

}  // namespace

class RussianTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void StandardButtonsReadInRussian();
};

void RussianTranslationTest::StandardButtonsReadInRussian() {
  const QString catalogue =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
  // Without Qt's Russian catalogue the test is skipped, not failed.
  if (!QFile::exists(catalogue))
    QSKIP(qPrintable(catalogue + QStringLiteral(" is missing (package qt6-translations-l10n)")));
  QtUserDialogs dialogs(nullptr, {});
  QCOMPARE(AskButtonTexts(dialogs), QStringList({"Yes", "No", "Cancel"}));

  QVERIFY(InstallRussianTranslation(*qApp));

  // The same dialogs object is asked again after the install, so the Russian texts come with boxes
  // built after it.
  QCOMPARE(AskButtonTexts(dialogs), QStringList({"Да", "Нет", "Отмена"}));
}

}  // namespace kletko

QTEST_MAIN(kletko::RussianTranslationTest)
#include "russian_translation_test.moc"
