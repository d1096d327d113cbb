#pragma once

namespace kletko {

// The rules file that "Открыть файл правил" writes for a level that has none: what the file
// holds, and an example whose rules are commented out, so that it changes no cell until its
// writer takes them in.
inline constexpr char kRulesExampleFile[] =
    "# Правила уровня: коды, которые формируются из соседних клеток.\n"
    "# Редактор читает этот файл заново, как только он сохранён; правило применяется\n"
    "# при рисовании и командой \"Применить правила ко всему уровню\" меню \"Матрица\".\n"
    "#\n"
    "# seed N              - число, из которого берутся случайные выводы\n"
    "# set ИМЯ = КОДЫ      - множество: коды 5, диапазоны 16..62, другие множества\n"
    "# outside КОД         - чем считать клетки за краем матрицы (иначе - ближайшей клеткой)\n"
    "# pass layer K        - правила ниже пишут слой K\n"
    "# rule ИМЯ            - образец (строки клеток, нечётные ширина и высота до 9 x 9,\n"
    "#                       в центре - клетка, которую правило пишет), затем\n"
    "#                       -> КОД или -> КОД:ВЕС КОД:ВЕС ... [chance P%]\n"
    "# edges МНОЖЕСТВО -> ПЕРВЫЙ   - 16 форм по четырём соседям\n"
    "# blob МНОЖЕСТВО -> ПЕРВЫЙ    - 47 форм по восьми соседям\n"
    "# Клетка образца: код, диапазон A..B, имя множества, ! перед ними (кроме) или * (любая).\n"
    "#\n"
    "# Пример: уберите \"# \" в начале строк ниже, чтобы правила заработали.\n"
    "#\n"
    "# seed 7                        # the random outputs below come from this seed\n"
    "# set WALL  = 1 16..62          # a wall and all of its formed shapes\n"
    "# set FLOOR = 0 2..15\n"
    "# outside WALL                  # cells past the matrix's edge count as WALL\n"
    "# pass layer 1                  # the rules of a pass write layer 1\n"
    "# rule floor_variety            # on floor, 1 cell in 5 becomes 2 or 3; 2 twice as likely "
    "as 3\n"
    "#   FLOOR\n"
    "#   -> 2:2 3:1 chance 20%\n"
    "# blob WALL -> 16               # the 47 forms of WALL by its 8 neighbours: codes 16..62\n"
    "# pass layer 2\n"
    "# rule torch                    # a torch on layer 2 where a wall of layer 1 has floor "
    "below it\n"
    "#   0                           # (this layer's cell is empty)\n"
    "#   layer 1\n"
    "#   *  *     *\n"
    "#   *  WALL  *\n"
    "#   *  FLOOR *\n"
    "#   -> 80 chance 10%\n";

}  // namespace kletko
