/*
 * Checks a compiled rule set for rules that can never fire, rules fully covered by an earlier rule
 * of the same pass, and rules whose outputs fall outside their own centre set. For each pass it
 * first builds one map per rule from each checked place (layer, row offset, column offset) to the
 * codes allowed there, and the three checks then read those maps. Findings are gathered pass by
 * pass and stable-sorted by line, so the findings of one line keep the order in which they were
 * found.
 */
#include "rules_lint.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "blob_forms.h"

namespace kletko {
namespace {

using Place = std::tuple<int, int, int>;  // layer, row offset, column offset

// The codes each checked place of a rule takes (several grids may check the same place).
std::map<Place, CodeSet> PlacesOf(const CompiledRule& rule) {
  std::map<Place, CodeSet> places;
  for (const CellCheck& check : rule.checks) {
    const Place place{check.layer, check.row_offset, check.column_offset};
    // emplace keeps the first grid's codes for a place, and each later check of the same place
    // narrows them. For example, {1,2,3} then {2,4} leaves {2}.
    auto [it, inserted] = places.emplace(place, check.accepted);
    if (!inserted)
      it->second.Intersect(check.accepted);
  }
  return places;
}

// The rule cannot fire when its centre takes no code, its chance is 0, or any place's intersected
// codes are empty.
bool NeverFires(const CompiledRule& rule, const std::map<Place, CodeSet>& places) {
  if (rule.centre.IsEmpty() || rule.chance == 0)
    return true;
  return std::any_of(places.begin(), places.end(),
                     [](const auto& entry) { return entry.second.IsEmpty(); });
}

// Whether `earlier` takes every cell that `later` would match.
bool Shadows(const CompiledRule& earlier, const std::map<Place, CodeSet>& earlier_places,
             const CompiledRule& later, const std::map<Place, CodeSet>& later_places) {
  // An earlier rule for which HasChance holds is never counted as shadowing. The later rule's
  // centre must lie inside the earlier one's.
  if (earlier.HasChance() || !later.centre.IsSubsetOf(earlier.centre))
    return false;
  // Every place the earlier rule checks must also be checked by the later rule, with a subset of
  // its codes. Places only the later rule checks just narrow it further. For example, earlier
  // (1,0,1) in {5,6} and later (1,0,1) in {5} plus (1,1,0) in {7} means the later rule is
  // shadowed.
  for (const auto& [place, codes] : earlier_places) {
    const auto found = later_places.find(place);
    if (found == later_places.end() || !found->second.IsSubsetOf(codes))
      return false;
  }
  return true;
}

QStringList OutputsOutside(const CompiledRule& rule) {
  QStringList outside;
  // Each output code that the centre does not take is recorded once, as decimal text.
  const auto note = [&](int code) {
    if (!rule.centre.Has(static_cast<uint8_t>(code)) && !outside.contains(QString::number(code)))
      outside << QString::number(code);
  };
  // Pattern rules name their outputs. Edges and blob rules write a run of consecutive codes
  // starting at first_form, kEdgeFormCount or kBlobFormCount long.
  switch (rule.kind) {
    case RuleKind::Pattern:
      for (const WeightedCode& output : rule.outputs)
        note(output.code);
      break;
    case RuleKind::Edges:
      for (int n = 0; n < kEdgeFormCount; ++n)
        note(rule.first_form + n);
      break;
    case RuleKind::Blob:
      for (int n = 0; n < kBlobFormCount; ++n)
        note(rule.first_form + n);
      break;
  }
  return outside;
}

}  // namespace

std::vector<LintFinding> LintRules(const RuleSet& rules) {
  std::vector<LintFinding> findings;
  for (const RulePass& pass : rules.passes) {
    // The place maps are built once per rule, so the pairwise shadow loop below does not rebuild
    // them.
    std::vector<std::map<Place, CodeSet>> places;
    places.reserve(pass.rules.size());
    for (const CompiledRule& rule : pass.rules)
      places.push_back(PlacesOf(rule));
    for (size_t r = 0; r < pass.rules.size(); ++r) {
      const CompiledRule& rule = pass.rules[r];
      // A rule that never fires gets only that finding, and continue skips its other checks.
      if (NeverFires(rule, places[r])) {
        findings.push_back({rule.line, LintKind::NeverFires, {}});
        continue;
      }
      for (size_t e = 0; e < r; ++e) {
        // Only earlier rules of the same pass are compared. break keeps only the first, earliest
        // shadowing rule's line.
        if (Shadows(pass.rules[e], places[e], rule, places[r])) {
          findings.push_back(
              {rule.line, LintKind::Shadowed, {QString::number(pass.rules[e].line)}});
          break;
        }
      }
      const QStringList outside = OutputsOutside(rule);
      if (!outside.isEmpty())
        findings.push_back({rule.line, LintKind::OutputOutsideSet, outside});
    }
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace kletko
