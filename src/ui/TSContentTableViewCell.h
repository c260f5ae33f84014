#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// The base content cell: margins around its content and optional hairlines above and below, which
// hide while the cell is highlighted or selected.
class TSContentTableViewCell : public platform::TableViewCell {
public:
    using platform::TableViewCell::TableViewCell;

    virtual float contentHorizontalMargin() const { return 10; }
    virtual float contentTopMargin() const { return 10; }
    virtual float contentBottomMargin() const { return 10; }
    virtual float dividerLineLeftInset() const { return contentHorizontalMargin(); }
    virtual float dividerLineRightInset() const { return contentHorizontalMargin(); }
    virtual platform::Color topDividerLineColor() const;
    virtual platform::Color bottomDividerLineColor() const;

    bool showTopDividerLine() const { return showTop_; }
    void setShowTopDividerLine(bool show);
    bool showBottomDividerLine() const { return showBottom_; }
    void setShowBottomDividerLine(bool show);
    platform::View* topDividerLineView() const { return top_.get(); }
    platform::View* bottomDividerLineView() const { return bottom_.get(); }
    // The content view's bounds less the margins.
    platform::Rect contentFrame() const;

    void layoutSubviews() override;

private:
    bool showTop_ = false;
    bool showBottom_ = false;
    std::shared_ptr<platform::View> top_;
    std::shared_ptr<platform::View> bottom_;
};

// A cell with one hairline along its bottom, optionally starting 15 points in.
class TSHairlineDividerTableViewCell : public platform::TableViewCell {
public:
    explicit TSHairlineDividerTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());

    bool shouldShowBottomDividerLine() const { return showLine_; }
    void setShouldShowBottomDividerLine(bool show);
    bool shouldInsetLeftEdgeOfBottomDividerLine() const { return insetLine_; }
    void setShouldInsetLeftEdgeOfBottomDividerLine(bool inset);
    platform::View* bottomDividerLine() const { return line_.get(); }

    void layoutSubviews() override;

private:
    bool showLine_ = false;
    bool insetLine_ = false;
    std::shared_ptr<platform::View> line_;
};

// The selected background of picker and people rows: optional lines along the top and bottom.
class TSAddMoreDetailCellSelectedBackgroundView : public platform::View {
public:
    using platform::View::View;
    bool showTopAndBottomDividerLines() const { return showLines_; }
    void setShowTopAndBottomDividerLines(bool show) { showLines_ = show; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    bool showLines_ = false;
};

// One-row forms of the table's batch calls.
void insertRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation);
void deleteRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation);
void reloadRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation);
