// A test driver: the editor's own start-up (settings store, main window, session) with scripted
// answers instead of message boxes, random edits at a steady pace, and on request a dump of
// the document it started with. It prints what happens, one line each, for the test that runs
// it as a child process and kills it.
//
//   --answers yn...   answers to the questions, in turn
//   --edits N         random edits after start-up, one every 2 ms ("edit k"; "done" at the end)
//   --seed S          the edits' seed
//   --timing P,Q,L[,R] the keeper's poll, quiet, longest wait and retry wait in ms
//   --dump PATH       after start-up: write the document as a recovery copy to PATH, print the
//                     caption and end normally
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "editor_session.h"
#include "editor_texts.h"
#include "form_main.h"
#include "random_edits.h"
#include "recovery_copy.h"
#include "scripted_dialogs.h"
#include "settings_store.h"
#include "texts.h"

namespace kletko::testing {
namespace {

void Say(const QString& line) {
  QString text = line;
  text.replace(u'\n', QLatin1String("\\n"));
  std::fputs((text + u'\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

struct Options {
  QString answers;
  int edits = 0;
  quint32 seed = 1;
  RecoveryTiming timing;
  QString dump;
};

Options Parse(const QStringList& arguments) {
  Options options;
  for (int i = 1; i + 1 < arguments.size(); i += 2) {
    const QString& name = arguments[i];
    const QString& value = arguments[i + 1];
    if (name == QLatin1String("--answers")) {
      options.answers = value;
    } else if (name == QLatin1String("--edits")) {
      options.edits = value.toInt();
    } else if (name == QLatin1String("--seed")) {
      options.seed = value.toUInt();
    } else if (name == QLatin1String("--timing")) {
      const QStringList parts = value.split(u',');
      options.timing = {parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(),
                        parts.value(3, QStringLiteral("5000")).toInt()};
    } else if (name == QLatin1String("--dump")) {
      options.dump = value;
    }
  }
  return options;
}

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromUtf8(editor_texts::kProgram));
  const Options options = Parse(app.arguments());
  const QString title = QString::fromUtf8(texts::kProgramTitle);
  SettingsStore store(title, title);
  Document document;
  ScriptedDialogs dialogs;
  for (const QChar answer : options.answers)
    dialogs.answers.push_back(answer == u'y' ? Answer::Yes : Answer::No);
  FormMain window(document, store.Settings(), &dialogs);
  EditorSession session(document, window, store.Settings(), RecoveryFolder(), options.timing);
  window.show();

  QRandomGenerator random(options.seed);
  int edits_made = 0;
  QTimer edit_timer;
  edit_timer.setInterval(2);
  QObject::connect(&edit_timer, &QTimer::timeout, [&] {
    ApplyRandomEdit(document, random);
    Say(QStringLiteral("edit %1").arg(++edits_made));
    if (edits_made == options.edits) {
      edit_timer.stop();
      Say(QStringLiteral("done"));
    }
  });
  // Copies written and failed, and the questions and messages that come up while it runs.
  int copies_seen = 0;
  int failures_seen = 0;
  qsizetype calls_seen = 0;
  QTimer copy_watch;
  copy_watch.setInterval(5);
  QObject::connect(&copy_watch, &QTimer::timeout, [&] {
    const int written = session.Keeper().Writer().WrittenCount();
    if (written != copies_seen)
      Say(QStringLiteral("copies %1").arg(copies_seen = written));
    const int failed = session.Keeper().FailedAttempts();
    if (failed != failures_seen)
      Say(QStringLiteral("failed %1").arg(failures_seen = failed));
    for (; calls_seen < dialogs.calls.size(); ++calls_seen)
      Say(QStringLiteral("call ") + dialogs.calls[calls_seen]);
  });

  QTimer::singleShot(0, &window, [&] {
    dialogs.calls.clear();  // the window's own start-up
    session.StartUp({});
    for (; calls_seen < dialogs.calls.size(); ++calls_seen)
      Say(QStringLiteral("call ") + dialogs.calls[calls_seen]);
    Say(QStringLiteral("started"));
    if (!options.dump.isEmpty()) {
      WriteRecoveryCopy(options.dump, SnapshotOf(document));
      Say(QStringLiteral("caption ") + window.windowTitle());
      QCoreApplication::exit(0);
      return;
    }
    if (options.edits > 0) {
      PrepareRandomDocument(document);
      edit_timer.start();
    }
    copy_watch.start();
  });
  return session.Finish(app.exec());
}

}  // namespace
}  // namespace kletko::testing

int main(int argc, char** argv) {
  return kletko::testing::Run(argc, argv);
}
