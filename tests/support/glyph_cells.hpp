// The cells of a gallery page, for telling how many glyphs a screen shows.
#pragma once

#include <utility>
#include <vector>

namespace test_support {

// The centres of count cells, per_row to a row, from (x0, y0) in steps of step.
std::vector<std::pair<int, int>> glyph_cells(int x0, int y0, int step, int per_row, int count);

// How many cells, from the first, hold a glyph (the three o'clock point of
// the ring is not white) with every later cell empty; -1 when the glyphs
// shown are not such a run.
int glyphs_shown(const std::vector<std::pair<int, int>>& cells, int ring_radius);

} // namespace test_support
