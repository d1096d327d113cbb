#pragma once

namespace kletko {

// Every command that the main window's menus, toolbar and shortcuts run.
enum class MainCommand {
  New,
  Open,
  Save,
  SaveAs,
  Exit,
  Cut,
  Copy,
  Paste,
  Undo,
  Redo,
  SelectAll,
  CopyAllLayers,
  PasteInPlace,
  DeleteSelection,
  FindNext,
  FindPrevious,
  GoToCell,
  MatrixDimensions,
  SaveToBinaryFile,
  CodeIntoText,
  Overview,
  LayersBeneath,
  CodeCounts,
  CodeNumbers,
  NewMatrix,
  Import,
  Export,
  WriteIntoSource,
  SymbolEditor,
  ClearAllSymbols,
  LoadSymbols,
  SaveSymbols,
  LoadShapesOnly,
  Help,
  About,
  AddedFeatures,
  RulesWhilePainting,
  ApplyRulesToLevel,
  OpenRulesFile,
};

}  // namespace kletko
