// The main window's part in the rules of the level: the rules file read and watched beside the
// level's file, the status bar and messages about it, the three items at the end of the Matrix
// menu, and the live re-forming of the cells around every change, recorded in the change's own
// undo step.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QUrl>

#include "form_main.h"
#include "rules_apply.h"
#include "rules_error_text.h"
#include "rules_menu_texts.h"
#include "rules_run_step.h"
#include "rules_session.h"
#include "window_dialogs.h"

namespace kletko {
namespace {

namespace rt = rules_menu_texts;

const QString kWhilePaintingKey = QStringLiteral("Rules/WhilePainting");

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// The cells a patch changed, as changes of the stroke's log.
void AddChangesOf(const CellPatch& patch, CellChangeLog& log) {
  const PatchCodes& old_codes = patch.OldCodes();
  const PatchCodes& new_codes = patch.NewCodes();
  const int layer = patch.Layer();
  patch.ForEachGroup([&](int row, int column, uint64_t bits, size_t index) {
    for (; bits != 0; bits &= bits - 1, ++index) {
      const int cell = MatrixCells::Index(column + std::countr_zero(bits), row, layer);
      log.push_back({static_cast<uint32_t>(cell), old_codes.At(index), new_codes.At(index)});
    }
  });
}

// The place of a cell of the store as a one-cell area.
ChangedArea AreaOfCell(uint32_t index) {
  const int per_layer = kMaxColumns * kMaxRows;
  const int layer = static_cast<int>(index) / per_layer + 1;
  const int in_layer = static_cast<int>(index) % per_layer;
  return {layer, {in_layer % kMaxColumns + 1, in_layer / kMaxColumns + 1, 1, 1}};
}

}  // namespace

void FormMain::SetUpRules() {
  rules_session_ = new RulesSession(this);
  rules_while_painting_ = settings_.value(kWhilePaintingKey, true).toBool();
  connect(rules_session_, &RulesSession::RulesTaken, this, [this](int count) {
    status_panel_->setText(Text(rt::kRulesInForce).arg(count));
    ShowRulesState();
  });
  connect(rules_session_, &RulesSession::RulesRefused, this, [this](const RulesError& error) {
    const QString reason = RulesReasonText(error);
    const QString file = rules_session_->RulesPath();
    if (error.line > 0) {
      status_panel_->setText(Text(rt::kRulesRefusedAt).arg(error.line).arg(reason));
      dialogs_->ShowWarning(Text(rt::kRefusedMessageAt).arg(file).arg(error.line).arg(reason));
    } else {
      status_panel_->setText(Text(rt::kRulesRefused).arg(reason));
      dialogs_->ShowWarning(Text(rt::kRefusedMessage).arg(file, reason));
    }
    ShowRulesState();
  });
  connect(rules_session_, &RulesSession::RulesAbsent, this, [this] { ShowRulesState(); });
  FollowRulesFile();
}

const RulesSession& FormMain::LevelRules() const {
  return *rules_session_;
}

void FormMain::FollowRulesFile() {
  rules_session_->Follow(document_.FilePath());
  ShowRulesState();
}

bool FormMain::RulesLive() const {
  return rules_while_painting_ && rules_session_->Rules() != nullptr;
}

// "Правила при рисовании" is on when the level has a rules file and the user left it on; the
// whole-level run needs rules in force.
void FormMain::ShowRulesState() {
  const bool exists = rules_session_->FileExists();
  if (auto* item = menuBar()->findChild<QAction*>(QStringLiteral("MatrixRulesWhilePainting"))) {
    item->setEnabled(exists);
    item->setChecked(exists && rules_while_painting_);
  }
  if (auto* item = menuBar()->findChild<QAction*>(QStringLiteral("MatrixApplyRules")))
    item->setEnabled(rules_session_->Rules() != nullptr);
}

void FormMain::AddRuleForms(std::vector<CellPatch>& patches) {
  if (!RulesLive() || patches.empty())
    return;
  std::vector<ChangedArea> changed;
  for (const CellPatch& patch : patches)
    changed.push_back({patch.Layer(), patch.Bounds()});
  RulesOutcome outcome = rules_session_->ReformAround(document_, changed);
  for (CellPatch& patch : outcome.patches)
    patches.push_back(std::move(patch));
}

// The cells the stroke painted since the last call are re-formed at once, so the user sees the
// forms while dragging; the re-formed cells join the stroke's log.
void FormMain::ReformStroke() {
  if (!RulesLive() || !stroke_.Recording())
    return;
  const CellChangeLog& log = stroke_.Changes();
  if (stroke_.BegunCount() != reformed_stroke_ || reformed_changes_ > log.size()) {
    reformed_stroke_ = stroke_.BegunCount();
    reformed_changes_ = 0;
  }
  std::vector<ChangedArea> changed;
  for (size_t i = reformed_changes_; i < log.size(); ++i)
    changed.push_back(AreaOfCell(log[i].index));
  if (!changed.empty()) {
    const RulesOutcome outcome = rules_session_->ReformAround(document_, changed);
    CellChangeLog added;
    for (const CellPatch& patch : outcome.patches)
      AddChangesOf(patch, added);
    stroke_.Append(added);
  }
  reformed_changes_ = stroke_.Changes().size();
}

void FormMain::RunRulesCommand(MainCommand command) {
  switch (command) {
    case MainCommand::RulesWhilePainting:
      rules_while_painting_ = !rules_while_painting_;
      settings_.setValue(kWhilePaintingKey, rules_while_painting_);
      break;
    case MainCommand::ApplyRulesToLevel:
      ApplyRulesToWholeLevel();
      break;
    case MainCommand::OpenRulesFile:
      OpenRulesFile();
      break;
    default:
      break;
  }
  ShowRulesState();
}

void FormMain::ApplyRulesToWholeLevel() {
  std::shared_ptr<const RuleSet> rules = rules_session_->SharedRules();
  if (!rules)
    return;
  RulesRunRecord run = RunRulesOverLevel(document_, std::move(rules));
  if (run.step) {
    history_.Push(std::move(run.step));
    MarkModified();
  }
  status_panel_->setText(Text(rt::kCellsChanged).arg(run.changed_cells));
}

// The file opens in the desktop's text editor; a level without one gets the commented example
// first.
void FormMain::OpenRulesFile() {
  const QString path = rules_session_->RulesPath();
  if (path.isEmpty()) {
    dialogs_->ShowError(Text(rt::kUntitledLevel));
    return;
  }
  if (!rules_session_->WriteExampleIfMissing()) {
    dialogs_->ShowError(Text(rt::kExampleNotWritten).arg(path));
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kletko
