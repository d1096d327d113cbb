#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "changed_area_log.h"
#include "document.h"
#include "rule_set.h"
#include "rules_apply.h"
#include "rules_error.h"

namespace kletko {

// The rules file of the open level: NAME.rules beside NAME.mtx, read when the level's file
// changes and read again whenever it changes on disk. A file with a fault is reported and
// leaves the rules in force before; a level without a file has no rules.
class RulesSession : public QObject {
  Q_OBJECT

 public:
  explicit RulesSession(QObject* parent = nullptr);

  // Follows the level's file; an untitled level ("*" or empty) has no rules file. A path that
  // did not change changes nothing.
  void Follow(const QString& matrix_path);
  // The rules file of the level; empty for an untitled one.
  const QString& RulesPath() const { return rules_path_; }
  bool FileExists() const;
  // The rules in force, or null.
  const RuleSet* Rules() const { return rules_.get(); }
  std::shared_ptr<const RuleSet> SharedRules() const { return rules_; }

  // Re-forms the cells around changed areas (see ApplyRulesAround); nothing without rules.
  RulesOutcome ReformAround(Document& document, const std::vector<ChangedArea>& changed);

  // Writes the commented example when the level has a rules path and no file there. Returns
  // whether the file exists afterwards.
  bool WriteExampleIfMissing();

 signals:
  // The file was read and its rules are in force.
  void RulesTaken(int rule_count);
  // The file has a fault; the rules in force before stay.
  void RulesRefused(const RulesError& error);
  // The level has no rules file (any more).
  void RulesAbsent();

 private:
  // Reads the file again when its size, time or existence changed since the last reading.
  void CheckFile();
  void Read();
  void Watch();

  QString matrix_path_;
  QString rules_path_;
  std::shared_ptr<const RuleSet> rules_;
  RulesWorkspace workspace_;
  QFileSystemWatcher watcher_;
  // What the file looked like when it was last read.
  bool seen_exists_ = false;
  qint64 seen_size_ = -1;
  QDateTime seen_modified_;
};

}  // namespace kletko
