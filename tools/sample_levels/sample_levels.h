#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "document.h"
#include "rule_forms.h"

namespace kletko::samples {

// Fill a fresh document with a level: its dimensions, its cells and its symbols.
void MakeDungeon(Document& document);
void MakeOverworld(Document& document);
void MakeStressLevel(Document& document);

// The sample levels in the order a newcomer should open them; each is written as NAME.mtx and,
// for loading its symbols into another level, NAME.tls; a level with rules also NAME.rules.
struct SampleLevel {
  const char* name;
  void (*make)(Document& document);
  // The text of NAME.rules beside the level, or null for a level without rules.
  QByteArray (*rules)() = nullptr;
};
inline constexpr std::array<SampleLevel, 3> kSampleLevels = {{
    {"dungeon", MakeDungeon, DungeonRules},
    {"overworld", MakeOverworld, OverworldRules},
    {"stress", MakeStressLevel},
}};

// Writes the files of every sample level into `folder`, which must exist. Returns the path of
// the file that could not be written, or an empty text.
QString WriteSampleLevels(const QString& folder);

}  // namespace kletko::samples
