#include "source_forms.h"

#include <optional>

#include "block_text_reader.h"
#include "source_char_rows.h"
#include "source_data_lines.h"
#include "source_pico8.h"
#include "source_tables.h"

namespace kletko {

namespace {

// Whether a refusal may stand aside for the reading of another form: not when the text is too
// long or of another encoding.
bool MayBeAnotherForm(const BlockTextReading& refused) {
  return refused.problem != BlockTextProblem::TooMuchText &&
         refused.problem != BlockTextProblem::Utf16;
}

SourceFormReading FromCharacterRows(CharacterRows rows) {
  SourceFormReading result;
  result.reading = std::move(rows.reading);
  result.cells = std::move(rows.cells);
  result.spelling = std::move(rows.spelling);
  return result;
}

}  // namespace

SourceFormReading ReadSourceForms(std::string_view text, qsizetype max_length,
                                  const SourceNames& given, bool keep_cells) {
  SourceFormReading result;
  std::optional<BlockTextReading> refused = RefuseBlockTextEarly(text, max_length);
  if (refused && !MayBeAnotherForm(*refused)) {
    result.reading = std::move(*refused);
    return result;
  }
  if (IsPico8Cartridge(text)) {
    result = ReadPico8Map(text);
    if (!keep_cells)
      result.cells = {};
    return result;
  }
  if (const DataLinesKind kind = DetectDataLines(text); kind != DataLinesKind::kNone) {
    result = ReadDataLines(text, kind, given, keep_cells);
    NoteGivenValue(result.reading, given);
    return result;
  }
  // A text without a digit is no table of numbers, unless names given from elsewhere make it
  // one; its strings may still be rows of characters.
  const bool tables_may_read = !refused || MayBeTableOfNames(*refused, text, max_length, given);
  SourceTokens lexed = LexSource(text, &given);
  if (tables_may_read)
    result.reading = ReadSourceTables(text, lexed, keep_cells);
  if (!tables_may_read || result.reading.problem != BlockTextProblem::None) {
    if (std::optional<CharacterRows> rows = ReadCharacterRows(text, lexed)) {
      result = FromCharacterRows(std::move(*rows));
      if (!keep_cells)
        result.cells = {};
      return result;
    }
    if (refused) {
      result.reading = std::move(*refused);
      return result;
    }
  }
  NoteGivenValue(result.reading, given);
  if (keep_cells) {
    result.cells = std::move(lexed.tokens);
    result.defines = std::move(lexed.defines);
    result.repeats = std::move(lexed.repeats);
  }
  result.dialect = lexed.dialect;
  return result;
}

}  // namespace kletko
