#pragma once

#include "layout/TSGridPage.h"

#include <cstdint>

// The page after a section's last page. The tablet root chooses both numbers: `style` 0 no end card,
// 1 no content, 2 more items loading, 3 new content available, 4 the server asked for a refresh;
// `noContentDisplayStyle` 0 or 1, the variant of the no-content card. The page interprets neither.
class TSEndCardPage : public TSGridPage {
public:
    QString className() const override { return QStringLiteral("TSEndCardPage"); }
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style) { style_ = style; }
    std::uint32_t noContentDisplayStyle() const { return noContentDisplayStyle_; }
    void setNoContentDisplayStyle(std::uint32_t style) { noContentDisplayStyle_ = style; }

private:
    std::uint32_t style_ = 0;
    std::uint32_t noContentDisplayStyle_ = 0;
};
