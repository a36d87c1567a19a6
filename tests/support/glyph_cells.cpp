/*
 * Lays out the cell centres of a grid, row by row, and counts the glyphs drawn there by probing
 * one canvas pixel per cell.
 */
#include "glyph_cells.hpp"

#include "canvas/canvas.hpp"

namespace test_support {

std::vector<std::pair<int, int>> glyph_cells(int x0, int y0, int step, int per_row, int count)
{
    std::vector<std::pair<int, int>> cells;
    cells.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // With per_row 4, cell 5 falls in column 1 of row 1, at (x0 + step, y0 + step); per_row
        // must not be 0.
        cells.push_back({x0 + step * (i % per_row), y0 + step * (i / per_row)});
    }
    return cells;
}

int glyphs_shown(const std::vector<std::pair<int, int>>& cells, int ring_radius)
{
    const canvas::Colour white = canvas::map_colour(255, 255, 255);
    int shown = 0;
    bool gap = false;
    for (const auto& [x, y] : cells) {
        const bool glyph = canvas::get_pixel(x + ring_radius, y) != white;
        if (glyph && gap) {
            // Shown, empty, shown gives -1 rather than 2.
            return -1;
        }
        if (glyph) {
            ++shown;
        } else {
            gap = true;
        }
    }
    return shown;
}

} // namespace test_support
