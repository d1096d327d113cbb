/*
 * Builds the world on a WorldGrid by running the generation steps in order, so that each step sees
 * the cells of the steps before it. It then sizes the document, sets its layer count, copies the
 * grid's layers in and installs the world symbols.
 */
#include "world_grid.h"
#include "world_symbols.h"

namespace kletko::samples {

namespace {

void CopyLayer(Document& document, int layer, const WorldGrid& grid,
               const std::vector<uint8_t>& cells) {
  // Each grid row starts at Index(0, y) and is width bytes long, and it is handed to the document
  // as row y + 1 of the given layer.
  for (int y = 0; y < grid.height; ++y)
    document.SetRow(y + 1, layer, cells.data() + grid.Index(0, y), grid.width);
}

}  // namespace

void MakeWorld(Document& document, const WorldPlan& plan) {
  WorldGrid grid(plan);
  RaiseRelief(grid);
  CarveRivers(grid);
  PlaceSettlements(grid);
  BuildSettlements(grid);
  LayRoads(grid);
  ScatterLife(grid);

  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(plan.width);
  geometry.SetHeight(plan.height);
  geometry.SetLayerCount(plan.creatures_own_layer ? 3 : 2);
  CopyLayer(document, 1, grid, grid.terrain);
  CopyLayer(document, 2, grid, grid.things);
  if (plan.creatures_own_layer)
    CopyLayer(document, 3, grid, grid.creatures);
  DrawWorldSymbols(document);
}

}  // namespace kletko::samples
