/*
 * Keeps one level's rules file in step with the disk. Follow picks the file and resets what is
 * known of it, Watch points the watcher at the file and its folder, and CheckFile runs on every
 * watcher signal. CheckFile calls Read only when the file's existence, size or time differs from
 * the snapshot that Read last stored. Read announces the outcome through one of three signals.
 */
#include "rules_session.h"

#include <QFileInfo>
#include <QSaveFile>

#include "rules_example.h"
#include "rules_reader.h"
#include "texts.h"

namespace kletko {

RulesSession::RulesSession(QObject* parent) : QObject(parent) {
  // An editor often saves by writing a new file and renaming it over the old one, which ends
  // the watch of the file: the folder's changes catch that.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { CheckFile(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { CheckFile(); });
}

void RulesSession::Follow(const QString& matrix_path) {
  if (matrix_path == matrix_path_)
    return;
  matrix_path_ = matrix_path;
  // Both an empty path and the untitled marker leave rules_path_ empty, which every other method
  // treats as "no rules file".
  const bool untitled = matrix_path.isEmpty() || matrix_path == QLatin1String(texts::kUntitledPath);
  rules_path_ = untitled ? QString() : RulesPathFor(matrix_path);
  // The rules of another level never hold for this one.
  rules_.reset();
  seen_exists_ = false;
  // A size of -1 and a null time can never match a real file, so the next comparison always counts
  // as a change.
  seen_size_ = -1;
  seen_modified_ = {};
  Watch();
  Read();
}

bool RulesSession::FileExists() const {
  return !rules_path_.isEmpty() && QFileInfo(rules_path_).isFile();
}

void RulesSession::Watch() {
  // The lists are checked first because Qt warns when removePaths is given an empty list.
  if (!watcher_.files().isEmpty())
    watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty())
    watcher_.removePaths(watcher_.directories());
  if (rules_path_.isEmpty())
    return;
  const QFileInfo info(rules_path_);
  watcher_.addPath(info.absolutePath());
  // A missing file cannot be watched, so only the folder is watched until the file appears;
  // CheckFile then adds the file.
  if (info.exists())
    watcher_.addPath(rules_path_);
}

void RulesSession::CheckFile() {
  if (rules_path_.isEmpty())
    return;
  const QFileInfo info(rules_path_);
  const bool exists = info.isFile();
  // The file's own watch ends when the file is replaced, so it is added again whenever the file
  // exists but is no longer watched.
  if (exists && !watcher_.files().contains(rules_path_))
    watcher_.addPath(rules_path_);
  // For example, when another file in the folder changes, the rules file's size and time are
  // unchanged and nothing is read.
  if (exists == seen_exists_ &&
      (!exists || (info.size() == seen_size_ && info.lastModified() == seen_modified_)))
    return;
  Read();
}

void RulesSession::Read() {
  const QFileInfo info(rules_path_);
  // The snapshot is stored before parsing, so a file that was refused is not read again until it
  // changes once more.
  seen_exists_ = !rules_path_.isEmpty() && info.isFile();
  seen_size_ = seen_exists_ ? info.size() : -1;
  seen_modified_ = seen_exists_ ? info.lastModified() : QDateTime();
  if (!seen_exists_) {
    const bool had_rules = rules_ != nullptr;
    rules_.reset();
    // Follow clears rules_ before calling Read, so an untitled level emits nothing, while a titled
    // one without a file emits RulesAbsent.
    if (!rules_path_.isEmpty() || had_rules)
      emit RulesAbsent();
    return;
  }
  RulesRead read = ReadRulesFile(rules_path_);
  if (read.error) {
    emit RulesRefused(*read.error);
    return;
  }
  // Replacing the pointer leaves any set that was handed out through SharedRules alive for as long
  // as its holders keep it.
  rules_ = std::make_shared<const RuleSet>(std::move(*read.rules));
  emit RulesTaken(rules_->RuleCount());
}

RulesOutcome RulesSession::ReformAround(Document& document,
                                        const std::vector<ChangedArea>& changed) {
  if (!rules_)
    return {};
  return ApplyRulesAround(document, *rules_, changed, workspace_);
}

bool RulesSession::WriteExampleIfMissing() {
  if (rules_path_.isEmpty())
    return false;
  if (FileExists())
    return true;
  // QSaveFile writes beside the target and renames on commit; the folder watch then sees the new
  // file and reads it once events are processed.
  QSaveFile file(rules_path_);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(kRulesExampleFile);
  return file.commit();
}

}  // namespace kletko
