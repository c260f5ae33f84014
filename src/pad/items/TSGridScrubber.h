#pragma once

#include "ui/TSView.h"

#include <cstdint>

// The page scrubber of a section: the page's owner adds it to the page, which finds it among its
// subviews and keeps it in step with the page index and count.
class TSGridScrubber : public TSView {
public:
    using TSView::TSView;
    virtual void setSelectedIndex(std::uint32_t index) = 0;
    virtual void setCount(std::uint32_t count) = 0;
    // 0 normal page, 1 dark page, 2 over a picture running under the footer.
    virtual void setStyle(std::uint32_t style) = 0;
    virtual void display() = 0;
    // Offers the hint of that tag on the scrubber; the hint manager decides whether one appears.
    virtual void tryShowHintWithTag(const QString& tag) = 0;
};
