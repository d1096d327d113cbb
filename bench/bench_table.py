#!/usr/bin/env python3
"""Prints the performance table from the benchmark results and the whole-process figures that
scripts/bench.sh gathered, and exits 1 when any goal is missed.

Usage: bench_table.py RESULTS_DIR
RESULTS_DIR holds formats.json, render.json and coding_window.json (Google Benchmark output
with repetitions) and process.json (idle CPU, peak memories, the coding window's first opening
in the editor, command-line times) and map_commands.json (kletkograf-cli tmx, from-tmx, png and
into-text),
recovery.json (Google Benchmark) and recovery_drag.json (recovery copies during a paint drag),
tmx_reader.json (Google Benchmark: reading TMX maps), block.json (Google Benchmark: blocks
and the clipboard, and reading levels from program source), layer_picture.json (Google Benchmark: a layer drawn for png), area.json
(Google Benchmark: rectangles, flood fills and replaces), overview.json (Google Benchmark:
the overview window's picture), counts.json (Google Benchmark: the code counts and F3),
rules.json (Google Benchmark: rules over the largest layer, live and whole) and
interop_commands.json (Google Benchmark: Export and Import in the editor).
"""
import json
import statistics
import sys
from pathlib import Path

LARGEST_CELLS = 1000 * 1000 * 3


def medians(path):
    """Median real time in milliseconds of every benchmark in a Google Benchmark JSON file."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit(f"{path.name}: {run['name']}: {run.get('error_message', 'failed')}")
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run.get("run_name", run["name"])
        name = name.removesuffix("/real_time").removesuffix("/manual_time")
        times.setdefault(name, []).append(run["real_time"] * scale[run["time_unit"]])
    # With repetitions the median aggregate is the only entry left; without, take the median.
    return {name: statistics.median(values) for name, values in times.items()}


def ms(value):
    return f"{value:.3f} ms" if value < 10 else f"{value:.1f} ms"


def ratio_row(operation, ours, reference, limit, goal_text):
    ratio = ours / reference
    return [operation, ms(ours), ms(reference), f"{ratio:.2f}x", goal_text,
            "pass" if ratio <= limit else "miss"]


# The coding of fresh memory is held to its ratio to a memset of fresh memory alone: on a virtual
# machine the first touch of fresh pages may cost more than the whole absolute goal per cell.
FRESH_MEMORY_RATIO_LIMIT = 2


def coding_rows(formats):
    rows = []
    for label, name, ns_limit, ratio_limit in (
            ("digit coding of the largest matrix", "BM_DigitCoding", 15, 10),
            ("character coding, every label 10 chars", "BM_CharacterCoding", 30, None)):
        for memory, suffix in (("", ""), (" (fresh memory)", "FreshMemory")):
            ours = formats[name + suffix]
            reference = formats[name + suffix + "_Reference"]
            ratio = ours / reference
            ns_per_cell = ours * 1e6 / LARGEST_CELLS
            if suffix:
                met = ratio <= FRESH_MEMORY_RATIO_LIMIT
                goal = f"<= {FRESH_MEMORY_RATIO_LIMIT}x memset of fresh memory"
            else:
                met = ns_per_cell <= ns_limit
                goal = f"<= {ns_limit} ns/cell"
                if ratio_limit is not None:
                    met = met and ratio <= ratio_limit
                    goal += f" and <= {ratio_limit}x"
            rows.append([label + memory, f"{ms(ours)} ({ns_per_cell:.1f} ns/cell)",
                         f"{ms(reference)} (memset)", f"{ratio:.2f}x", goal,
                         "pass" if met else "miss"])
    return rows


def mb(kib):
    return kib * 1024 / 1e6


def process_rows(process, coding_window_ms):
    idle = process["idle_cpu_percent"]
    peak_mb = mb(process["peak_kib"])
    coding_peak_mb = mb(process["coding_window_peak_kib"])
    cli = process["cli_ms"]
    return [
        ["opening the coding window on the largest matrix until first paint (offscreen)",
         ms(coding_window_ms), "none", "", "< 300 ms",
         "pass" if coding_window_ms < 300 else "miss"],
        ["idle editor, 10 s nothing happening (offscreen)", f"{idle:.2f} % of one core", "none",
         "", "< 1 % of one core", "pass" if idle < 1 else "miss"],
        ["peak memory, largest matrix open in the main window", f"{peak_mb:.1f} MB", "none", "",
         "< 150 MB", "pass" if peak_mb < 150 else "miss"],
        ["peak memory, largest matrix open and its coding window shown",
         f"{coding_peak_mb:.1f} MB", "none", "", "< 150 MB",
         "pass" if coding_peak_mb < 150 else "miss"],
        [f"kletkograf-cli code on the largest matrix, whole process (median of {len(cli)})",
         ms(statistics.median(cli)), "none", "", "< 100 ms",
         "pass" if statistics.median(cli) < 100 else "miss"],
        ["the Open command in the editor on the largest matrix, progress window included",
         ms(process["open_in_editor_ms"]), "none", "", "<= 40 ms",
         "pass" if process["open_in_editor_ms"] <= 40 else "miss"],
        ["the Save command in the editor on the largest matrix, progress window included",
         ms(process["save_in_editor_ms"]), "none", "", "<= 40 ms",
         "pass" if process["save_in_editor_ms"] <= 40 else "miss"],
        ["for information: the coding window's first opening in the editor on the largest "
         "matrix, until first paint", ms(process["coding_window_in_editor_ms"]), "none", "",
         "none", "info"],
    ]


def map_command_rows(results):
    """kletkograf-cli tmx, from-tmx, png and into-text on the largest matrix, whole processes."""
    figures = json.loads((results / "map_commands.json").read_text())
    runs = len(figures["tmx_ms"])
    rows = []
    # Each goal: the limit in ms, and whether the limit itself still passes.
    for label, key, limit, inclusive in (
            ("tmx", "tmx_ms", 500, False), ("from-tmx of its CSV map", "from_tmx_ms", 300, True),
            ("png --cell 4, layer 1", "png_ms", 500, False)):
        median = statistics.median(figures[key])
        cpu = statistics.median(figures[key.replace("_ms", "_cpu_ms")])
        met = median <= limit if inclusive else median < limit
        rows.append([f"kletkograf-cli {label} on the largest matrix, whole process (median of "
                     f"{runs})", f"{ms(median)} (CPU {ms(cpu)})", "none", "",
                     f"{'<=' if inclusive else '<'} {limit} ms", "pass" if met else "miss"])
    median = statistics.median(figures["into_text_ms"])
    cpu = statistics.median(figures["into_text_cpu_ms"])
    rows.append([f"kletkograf-cli into-text of the largest matrix into its own C source (hex, "
                 f"18 MB, one cell of every row changed), whole process (median of {runs})",
                 f"{ms(median)} (CPU {ms(cpu)})", "none", "", "<= 300 ms",
                 "pass" if median <= 300 else "miss"])
    median = statistics.median(figures["into_text_notations_ms"])
    cpu = statistics.median(figures["into_text_notations_cpu_ms"])
    rows.append([f"kletkograf-cli into-text of a 1000 x 1000 table written in 1000 notations, "
                 f"every cell changed, whole process (median of {runs})",
                 f"{ms(median)} (CPU {ms(cpu)})", "none", "", "<= 1000 ms",
                 "pass" if median <= 1000 else "miss"])
    peak_mb = mb(figures["png_peak_kib"])
    rows.append(["peak memory, kletkograf-cli png --cell 4 on the largest matrix",
                 f"{peak_mb:.1f} MB", "none", "", "< 100 MB", "pass" if peak_mb < 100 else "miss"])
    return rows


def editor_interop_rows(results):
    """Export and Import in the editor on the largest matrix, each against the tool's whole
    process on the same file; and the numbers view's repaint against the plain field."""
    editor = medians(results / "interop_commands.json")
    tool = json.loads((results / "map_commands.json").read_text())
    rows = []
    for label, name, key in (
            ("Export to TMX in the editor (map and tileset picture) vs kletkograf-cli tmx",
             "BM_EditorExportTmx", "tmx_ms"),
            ("Export to PNG of layer 1 in the editor, 8 px a cell, vs kletkograf-cli png",
             "BM_EditorExportPng", "png8_ms"),
            ("Import of the largest matrix's TMX map in the editor vs kletkograf-cli from-tmx",
             "BM_EditorImportTmx", "from_tmx_ms")):
        rows.append(ratio_row(label + " (the tool as a whole process)", editor[name],
                              statistics.median(tool[key]), 1.5, "<= 1.5x"))
    render = medians(results / "render.json")
    rows.append(ratio_row("the field's repaint in the numbers view (40 x 30 cells of codes "
                          "without shapes) vs the plain field of the same view",
                          render["BM_PaintFieldWithCodeNumbers"],
                          render["BM_PaintFieldWithCodeNumbers_Reference"], 2, "<= 2x"))
    return rows


def bytes_per_second(path):
    """Median bytes per second of every benchmark in a Google Benchmark JSON file."""
    rates = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if "bytes_per_second" in run:
            name = run.get("run_name", run["name"]).removesuffix("/real_time")
            rates.setdefault(name, []).append(run["bytes_per_second"])
    return {name: statistics.median(values) for name, values in rates.items()}


def tmx_reader_rows(results):
    """Reading TMX maps: the look over the markup against the read it guards, and maps of nearly
    64 MB built to cost the XML reader most, per byte against Qt's XML reader alone reading the
    same map (every token, nothing kept). Qt's reader would take hours over the map of a million
    attributes, as it compares each attribute with all before it, so the refusal of that map is
    held to Qt's reader alone over the map of the same size whose elements have 64 attributes."""
    path = results / "tmx_reader.json"
    times = medians(path)
    rates = bytes_per_second(path)
    read = times["BM_ReadLargestMatrixMap"]
    rows = [ratio_row("looking over the markup of the largest matrix's TMX map before reading it",
                      times["BM_ScanLargestMatrixMap"], read, 0.1, "<= 0.1x reading the map")]
    for label, name, reference, reference_label in (
            ("reading a 63 MB map of elements with 64 attributes each",
             "BM_ReadMapAttributesAtTheLimit", "BM_QtReaderMapAttributesAtTheLimit", "the same map"),
            ("reading a 63 MB map of elements nested 256 deep", "BM_ReadMapNestingAtTheLimit",
             "BM_QtReaderMapNestingAtTheLimit", "the same map"),
            ("reading a 63 MB map of elements under 64 namespace declarations",
             "BM_ReadMapNamespacesAtTheLimit", "BM_QtReaderMapNamespacesAtTheLimit",
             "the same map"),
            ("refusing a 63 MB map whose tileset element has a million attributes",
             "BM_RefuseMapAttributeFlood", "BM_QtReaderMapAttributesAtTheLimit",
             "the map of 64 attributes an element")):
        ours_ns = 1e9 / rates[name]
        reference_ns = 1e9 / rates[reference]
        ratio = ours_ns / reference_ns
        rows.append([label, f"{ms(times[name])} ({ours_ns:.1f} ns/byte)",
                     f"{ms(times[reference])} ({reference_ns:.1f} ns/byte, Qt's XML reader alone "
                     f"over {reference_label})",
                     f"{ratio:.2f}x", "<= 3x per byte", "pass" if ratio <= 3 else "miss"])
    return rows


def recovery_rows(results):
    """The recovery copy of the largest matrix: its snapshot, and what a long paint drag feels."""
    snapshot = medians(results / "recovery.json")
    drag = json.loads((results / "recovery_drag.json").read_text())
    ours = snapshot["BM_SnapshotOfLargestMatrix"]
    reference = snapshot["BM_SnapshotOfLargestMatrix_Reference"]
    cpu = drag["longest_keeper_cpu_ms"]
    return [
        ["snapshot of the largest matrix for its recovery copy (main thread)", ms(ours),
         f"{ms(reference)} (memcpy)", f"{ours / reference:.2f}x", "<= 5 ms",
         "pass" if ours <= 5 else "miss"],
        [f"recovery copies of the largest matrix during a paint drag ({drag['copies']} copies): "
         "longest hold of the main thread", f"{ms(cpu)} CPU ({ms(drag['longest_keeper_ms'])} wall)",
         "none", "", "<= 5 ms", "pass" if cpu <= 5 else "miss"],
        ["for information: longest gap between turns of the event loop in that drag, with copies "
         "and without", f"{ms(drag['longest_gap_ms'])} and "
         f"{ms(drag['longest_gap_without_copies_ms'])}", "none", "", "none", "info"],
    ]


def history_rows(history):
    """The undo history: recording cost as a ratio, the largest undo and the kept memory."""
    heap_mb = history["BM_HistoryMemory10000Strokes/iterations:1_heap_MB"]
    undo = history["BM_UndoWholeLayerStroke"]
    return [
        ratio_row("a stroke over 1 000 cells, recorded and then undone",
                  history["BM_StrokeRecordedAndUndone"], history["BM_StrokeWithoutHistory"], 1.1,
                  "<= 1.1x painting without history"),
        ["undo of a stroke that changed every cell of a 1000 x 1000 layer", ms(undo), "none", "",
         "< 20 ms", "pass" if undo < 20 else "miss"],
        ["history memory after 10 000 strokes of 50 cells (heap)", f"{heap_mb:.1f} MB", "none",
         "", "< 16 MB", "pass" if heap_mb < 16 else "miss"],
    ]


def block_counter(path, counter):
    """The median of one counter of every benchmark that has it."""
    values = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if counter in run:
            name = run.get("run_name", run["name"]).removesuffix("/real_time")
            values.setdefault(name, []).append(run[counter])
    return {name: statistics.median(v) for name, v in values.items()}


def block_rows(results):
    """Blocks of 1000 x 1000 cells: Copy with its clipboard forms and reading a table back."""
    block = medians(results / "block.json")
    rows = []
    for label, name, limit in (
            ("Copy of a 1000 x 1000 block of one layer, all clipboard forms made (no picture at "
             "this size)", "BM_CopyOneLayer", 30),
            ("Copy of a 1000 x 1000 block of three layers", "BM_CopyThreeLayers", 60)):
        rows.append([label, ms(block[name]), "none", "", f"<= {limit} ms",
                     "pass" if block[name] <= limit else "miss"])
    ours = block["BM_ReadDigitTextOfOneLayer"]
    reference = block["BM_ReadDigitTextOfOneLayer_Reference"]
    rows.append(["reading the digit text of a 1000 x 1000 layer (4.6 MB) back into a block",
                 ms(ours), f"{ms(reference)} (memchr)", f"{ours / reference:.0f}x", "<= 40 ms",
                 "pass" if ours <= 40 else "miss"])
    source = block["BM_ReadHexCSourceOfOneLayer"]
    rows.append(["reading a C source of a 1000 x 1000 table, hex, a /* row */ comment on every "
                 "row, into a block (6 MB, as Paste reads it, its template kept)", ms(source),
                 f"{ms(ours)} (our digit text of the same table)", f"{source / ours:.2f}x",
                 "<= 60 ms and <= 2x our digit text",
                 "pass" if source <= 60 and source <= 2 * ours else "miss"])
    assembly = block["BM_ReadAssemblySourceOfOneLayer"]
    rows.append(["reading an assembly source of a 1000 x 1000 table, `.byte $xx` rows with a `;` "
                 "comment at each line's end, into a block (5 MB, as Paste reads it, its template "
                 "kept)", ms(assembly), f"{ms(ours)} (our digit text of the same table)",
                 f"{assembly / ours:.2f}x", "<= 60 ms and <= 2x our digit text",
                 "pass" if assembly <= 60 and assembly <= 2 * ours else "miss"])
    pico8 = block["BM_ReadPico8Cartridge"]
    rows.append(["reading a whole Pico-8 cartridge whose map is 128 x 64 into a block", ms(pico8),
                 "none", "", "<= 1 ms", "pass" if pico8 <= 1 else "miss"])
    rows.append(ratio_row("Copy of a 1000 x 1000 block in the source's own form (the remembered "
                          "C source, one cell of every row edited)",
                          block["BM_CopyInSourceFormOneCellChangedInEveryRow"],
                          block["BM_CopyInSourceForm_Reference"], 2,
                          "<= 2x the plain Copy of the same block"))
    rows.append(["for information: the same Copy with every cell of the block changed",
                 ms(block["BM_CopyInSourceFormEveryCellChanged"]), "none", "", "none", "info"])
    rows.append(ratio_row("Copy of a 1000 x 1000 block into its source written in 1000 notations "
                          "(14 MB), one cell of every row changed",
                          block["BM_CopyInSourceFormThousandNotations"],
                          block["BM_CopyInSourceForm_Reference"], 2,
                          "<= 2x the plain Copy of the same block"))
    rows.append(["for information: the same Copy with every cell of the block changed",
                 ms(block["BM_CopyInSourceFormThousandNotationsEveryCellChanged"]), "none", "",
                 "none", "info"])
    plain = block["BM_ReadPlainTable_Reference"]
    for label, name in (
            ("a line of quotes and backslashes", "BM_ReadQuotesAndBackslashes"),
            ("brackets nested as deep as the text", "BM_ReadDeepBrackets"),
            ("a million tiny groups on one line", "BM_ReadMillionTinyGroups"),
            ("#if, #else and comment lines that look like them", "BM_ReadConditionals")):
        ours = block[name]
        rows.append([f"reading 10 MB of {label}", ms(ours),
                     f"{ms(plain)} (10 MB of a plain table)", f"{ours / plain:.2f}x",
                     "<= 300 ms and <= 3x the plain table",
                     "pass" if ours <= 300 and ours <= 3 * plain else "miss"])
    for label, name, limit in (
            ("placing a 1000 x 1000 block, its undo step recorded", "BM_PlaceBlock", 15),
            ("moving a whole-layer selection by one cell, its undo step recorded",
             "BM_MoveWholeLayerByOneCell", 20),
            ("undo of that placement", "BM_UndoPlaceBlock", 15),
            ("redo of that placement", "BM_RedoPlaceBlock", 15),
            ("undo of that move", "BM_UndoMoveWholeLayer", 15),
            ("redo of that move", "BM_RedoMoveWholeLayer", 15)):
        rows.append([label, ms(block[name]), "none", "", f"<= {limit} ms",
                     "pass" if block[name] <= limit else "miss"])
    step_bytes = block_counter(results / "block.json", "step_bytes_per_cell")
    for label, name in (("history memory of the placement's step", "BM_PlaceBlock"),
                        ("history memory of the move's step", "BM_MoveWholeLayerByOneCell")):
        value = step_bytes[name]
        rows.append([label, f"{value:.3f} bytes per changed cell", "none", "",
                     "<= 2.5 bytes per changed cell", "pass" if value <= 2.5 else "miss"])
    rows.append(ratio_row("field repaint with a floating block of 40 x 30 cells over it",
                          block["BM_PaintFieldWithFloatingBlock"],
                          block["BM_PaintFieldWithFloatingBlock_Reference"], 2,
                          "<= 2x the same repaint without it"))
    return rows


AREA_SCENES = (
    # scene number, what the operation is, its goal in ms
    (0, "flood fill of a whole 1000 x 1000 layer (one region), undo step recorded", 15),
    (1, "flood fill of the largest region of a 1000 x 1000 maze", 30),
    (2, "replace of one code that every third cell of a 1000 x 1000 layer holds", 10),
    (3, "rectangle of 1000 x 1000 cells", 10),
)


def area_rows(results, render):
    """Rectangles, fills and replaces on a whole layer, their undo and redo and step memory."""
    area = medians(results / "area.json")
    step_bytes = block_counter(results / "area.json", "heap_bytes_per_cell")
    reference = area["BM_AreaOperation_Reference"]
    rows = []
    for scene, label, limit in AREA_SCENES:
        ours = area[f"BM_AreaOperation/scene:{scene}"]
        rows.append([label, ms(ours), f"{ms(reference)} (memset)", f"{ours / reference:.1f}x",
                     f"<= {limit} ms", "pass" if ours <= limit else "miss"])
        for step in ("Undo", "Redo"):
            value = area[f"BM_Area{step}/scene:{scene}"]
            rows.append([f"{step.lower()} of that", ms(value), "none", "", "<= 15 ms",
                         "pass" if value <= 15 else "miss"])
        value = step_bytes[f"BM_AreaUndo/scene:{scene}"]
        rows.append(["history memory of that step (heap)", f"{value:.3f} bytes per changed cell",
                     "none", "", "<= 2.5 bytes per changed cell",
                     "pass" if value <= 2.5 else "miss"])
    rows.append(ratio_row("PaintField with a rectangle's outline over it",
                          render["BM_PaintFieldWithOutline"],
                          render["BM_PaintField_QPainterReference"], 1 / 3,
                          "<= 1/3 of plain QPainter"))
    return rows


def overview_rows(results, process):
    """The overview of the largest layer, one pixel a cell, and the idle editor showing it."""
    overview = medians(results / "overview.json")
    rows = []
    for label, name, limit in (
            ("the overview drawn whole for 1000 x 1000", "BM_OverviewDrawnWhole", 10),
            ("the overview after a paint stroke of 50 cells", "BM_OverviewAfterStrokeOf50Cells",
             0.5),
            ("the overview after a whole-layer fill", "BM_OverviewAfterWholeLayerFill", 10),
            ("the overview's highlight of a code on 1000 x 1000", "BM_OverviewHighlightOfACode",
             10)):
        rows.append([label, ms(overview[name]), "none", "", f"<= {limit} ms",
                     "pass" if overview[name] <= limit else "miss"])
    idle = process["idle_with_overview_cpu_percent"]
    rows.append(["idle editor with the largest matrix and the overview open, 10 s (offscreen)",
                 f"{idle:.2f} % of one core", "none", "", "< 1 % of one core",
                 "pass" if idle < 1 else "miss"])
    return rows


def counts_rows(results):
    """The code counts of the largest matrix, and F3 over a whole layer."""
    counts = medians(results / "counts.json")
    rows = []
    for label, name, limit in (
            ("counting every code of the largest matrix from nothing",
             "BM_CountEveryCodeFromNothing", 5),
            ("the counts after a whole-layer fill", "BM_CountsAfterWholeLayerFill", 10),
            ("the counts after a paint stroke of 50 cells", "BM_CountsAfterStrokeOf50Cells", 0.2),
            ("F3 over a 1000 x 1000 layer whose only cell of the code is the last",
             "BM_FindTheOnlyCellAtTheEnd", 2)):
        rows.append([label, ms(counts[name]), "none", "", f"<= {limit} ms",
                     "pass" if counts[name] <= limit else "miss"])
    return rows


def rules_rows(results):
    """Rules on a 1000 x 1000 layer: whole-layer runs, live re-forming, reading, undo memory."""
    rules = medians(results / "rules.json")
    step_bytes = block_counter(results / "rules.json", "bytes_per_changed_cell")
    rows = []
    for label, name, limit in (
            ("rules: whole 1000 x 1000 layer, 50 rules of 3 x 3 with one blob",
             "BM_RulesWholeLayer50Rules", 25),
            ("rules: whole 1000 x 1000 layer, 500 rules of up to 9 x 9",
             "BM_RulesWholeLayer500Rules", 250),
            ("rules: a 50-cell pen stroke with its re-forming", "BM_RulesStrokeOf50Cells", 0.5),
            ("rules: a whole-layer fill with its re-forming", "BM_RulesWholeLayerFill", 40),
            ("rules: reading a rules file of 500 rules", "BM_RulesRead500Rules", 5)):
        rows.append([label, ms(rules[name]), "none", "", f"<= {limit} ms",
                     "pass" if rules[name] <= limit else "miss"])
    value = step_bytes["BM_RulesWholeLevelUndoStep"]
    rows.append(["rules: undo memory of a whole-level application",
                 f"{value:.3f} bytes per changed cell", "none", "",
                 "<= 2.5 bytes per changed cell", "pass" if value <= 2.5 else "miss"])
    return rows


def counters(path):
    """Median of every counter of every benchmark, keyed "name_counter"."""
    values = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run.get("run_name", run["name"])
        for key in ("heap_MB", "counted_MB"):
            if key in run:
                values.setdefault(f"{name}_{key}", []).append(run[key])
    return {key: statistics.median(v) for key, v in values.items()}


def main():
    results = Path(sys.argv[1])
    formats = medians(results / "formats.json")
    render = medians(results / "render.json")
    layer_picture = medians(results / "layer_picture.json")
    coding_window = medians(results / "coding_window.json")
    process = json.loads((results / "process.json").read_text())
    history = medians(results / "history.json") | counters(results / "history.json")
    rows = [
        ratio_row("save the largest matrix (SaveMatrixFile, QSaveFile, flushed)",
                  formats["BM_SaveLargestMatrix"], formats["BM_SaveLargestMatrix_Reference"],
                  2, "<= 2x one write + fsync"),
        ratio_row("open the largest matrix (check and apply)", formats["BM_OpenLargestMatrix"],
                  formats["BM_OpenLargestMatrix_Reference"], 3, "<= 3x readAll + one copy"),
        *coding_rows(formats),
        ratio_row("PaintField, 40x30 cells, 20 shapes, 626x628 px", render["BM_PaintField"],
                  render["BM_PaintField_QPainterReference"], 1 / 3, "<= 1/3 of plain QPainter"),
        ratio_row("PaintTools, 256 cells with 20 shapes", render["BM_PaintTools"],
                  render["BM_PaintTools_QPainterReference"], 1 / 3, "<= 1/3 of plain QPainter"),
        ratio_row("field repaint with the layers beneath, 40 x 30 cells, 3 layers, 20 shapes a "
                  "code", render["BM_PaintFieldWithLayersBeneath"],
                  render["BM_PaintFieldWithLayersBeneath_Reference"], 2,
                  "<= 2x the same repaint without them"),
        ratio_row("a layer of the largest matrix drawn as png --cell 4 draws it, without the PNG "
                  "encoding (4000x4000 px)", layer_picture["BM_LayerPicture"],
                  layer_picture["BM_LayerPicture_Reference"], 10,
                  "<= 10x memcpy of 4x4 tiles"),
        *process_rows(process, coding_window["BM_OpenCodingWindowUntilFirstPaint"]),
        *history_rows(history),
        *map_command_rows(results),
        *recovery_rows(results),
        *tmx_reader_rows(results),
        *editor_interop_rows(results),
        *block_rows(results),
        *area_rows(results, render),
        *overview_rows(results, process),
        *counts_rows(results),
        *rules_rows(results),
    ]
    header = ["operation", "ours (median)", "reference", "ratio", "goal", "status"]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    misses = [row[0] for row in rows if row[-1] == "miss"]
    if misses:
        print(f"\n{len(misses)} goal(s) missed: " + "; ".join(misses), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
