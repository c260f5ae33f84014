#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/IndexPath.h"

#include <cstdint>
#include <vector>

namespace platform {

// The vertical geometry of a table's loaded rows: where each section, header, row and footer starts
// and ends. Built once per load (section by section, row by row), it answers a position's row by
// binary search, so a table of many rows finds its visible ones in logarithmic time.
class TableViewRowData {
public:
    // Starts again below a table header of the given height.
    void reset(float top);
    void addSection(float headerHeight);
    void addRow(float height);
    void endSection(float footerHeight);

    std::int32_t numberOfSections() const { return std::int32_t(sections_.size()); }
    std::int32_t numberOfRows(std::int32_t section) const;
    bool contains(const IndexPath& path) const;
    // Where the rows end and the table footer begins.
    float bottom() const { return bottom_; }

    // Vertical extents (y, height) as rects of the given width at x 0; null rects when out of range.
    Rect rectForSection(std::int32_t section, float width) const;
    Rect rectForHeader(std::int32_t section, float width) const;
    Rect rectForFooter(std::int32_t section, float width) const;
    Rect rectForRow(const IndexPath& path, float width) const;

    // The rows that intersect [top, bottom), in order.
    std::vector<IndexPath> rowsBetween(float top, float bottom) const;
    // The sections that intersect [top, bottom).
    std::vector<std::int32_t> sectionsBetween(float top, float bottom) const;
    // The row at a height, or a null path (headers, footers and outside).
    IndexPath rowAt(float y) const;

private:
    struct Section {
        float top = 0;
        float header = 0;
        float footer = 0;
        // The end of each row, measured from the end of the header.
        std::vector<float> rowEnds;
        float rowsHeight() const { return rowEnds.empty() ? 0 : rowEnds.back(); }
        float height() const { return header + rowsHeight() + footer; }
    };
    // The first section that ends after y.
    std::int32_t sectionAtOrAfter(float y) const;

    std::vector<Section> sections_;
    float top_ = 0;
    float bottom_ = 0;
};

} // namespace platform
