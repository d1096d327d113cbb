// The two generated samples: an overworld to look at and a level of the largest size for
// trying the editor's speed.
#include "rule_forms.h"
#include "sample_levels.h"
#include "world_plan.h"

namespace kletko::samples {

void MakeOverworld(Document& document) {
  WorldPlan plan;
  plan.width = 200;
  plan.height = 150;
  plan.seed = 2;
  plan.relief_scale = 36;
  plan.rivers = 3;
  using Kind = Settlement::Kind;
  plan.settlements = {{10, 8, Kind::Village},
                      {110, 35, Kind::Castle},
                      {140, 72, Kind::Village},
                      {40, 66, Kind::Village},
                      {75, 50, Kind::Camp}};
  plan.roads = {{0, 1}, {1, 2}, {0, 3}};
  MakeWorld(document, plan);
  DrawShores(document);
  ApplySampleRules(document, OverworldRules());
}

void MakeStressLevel(Document& document) {
  WorldPlan plan;
  plan.width = 1000;
  plan.height = 1000;
  plan.seed = 1000;
  plan.relief_scale = 150;
  plan.rivers = 10;
  plan.settlement_spacing = 125;
  plan.creatures_own_layer = true;
  MakeWorld(document, plan);
}

}  // namespace kletko::samples
