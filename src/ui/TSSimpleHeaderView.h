/*
 * Holds the title, accessory and divider state of a section header and exposes its metrics as
 * virtual methods that the layout reads. Owners configure it through setters, and the result
 * appears at the next layout pass.
 */
#pragma once

#include "ui/TSView.h"

namespace platform {
class Label;
}

// A one-line section header: a title on the left, an optional accessory view on the right and an
// optional hairline along the bottom.
class TSSimpleHeaderView : public TSView {
public:
    explicit TSSimpleHeaderView(const platform::Rect& frame = platform::Rect());
    ~TSSimpleHeaderView() override;

    static float preferredHeight() { return 44; }
    virtual float horizontalInset() const { return 10; }
    virtual float rightAccessoryViewLeftMargin() const { return 8; }
    virtual platform::Color bottomDividerLineColor() const;
    virtual float bottomDividerLineHeight() const;
    // Layout asks this rather than the flag, so an override can decide on other grounds.
    virtual bool shouldShowBottomDividerLine() const { return showBottomDividerLine_; }

    platform::Label* titleLabel();
    const std::shared_ptr<platform::View>& rightAccessoryView() const { return rightAccessoryView_; }
    void setRightAccessoryView(std::shared_ptr<platform::View> view);
    bool showBottomDividerLine() const { return showBottomDividerLine_; }
    // Stores the flag without requesting a layout.
    void setShowBottomDividerLine(bool show) { showBottomDividerLine_ = show; }
    // Null until a layout pass has first shown the line.
    platform::View* bottomDividerLine() const { return bottomDividerLine_.get(); }
    platform::Rect contentFrame() const;

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> rightAccessoryView_;
    bool showBottomDividerLine_ = false;
    std::shared_ptr<platform::View> bottomDividerLine_;
};
