#pragma once

#include "platform/graphics/Geometry.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSImageButton;
class TSItem;
class TSQuiltRectangle;
class TSQuiltView;
class TSRemoteImage;

class TSQuiltViewDelegate {
public:
    virtual ~TSQuiltViewDelegate() = default;
    // An image was tapped; the item is null when the image stood for something else.
    virtual void didTapImageForItem(TSQuiltView& quiltView, const std::shared_ptr<TSItem>& item) = 0;
};

// A collage of item images on a grid of rows x columns. Each item takes a block of cells shaped after
// its picture (a stable pick of pictures gets a larger block); items are placed in order at the first
// free cell that holds their block, scanning row by row, and what does not fit then fills single free
// cells. A placement stays put while items are only added, so a page that grows does not reshuffle.
// Main thread only.
class TSQuiltView : public TSView {
public:
    explicit TSQuiltView(const platform::Rect& frame = platform::Rect());
    ~TSQuiltView() override;

    const std::vector<std::shared_ptr<TSItem>>& quiltItems() const { return quiltItems_; }
    void setQuiltItems(const std::vector<std::shared_ptr<TSItem>>& items);

    // A grid needs at least one row and one column: zero is refused and the old value kept.
    std::uint32_t gridRows() const { return gridRows_; }
    void setGridRows(std::uint32_t rows);
    std::uint32_t gridColumns() const { return gridColumns_; }
    void setGridColumns(std::uint32_t columns);

    float innerGridPadding() const { return innerGridPadding_; }
    void setInnerGridPadding(float padding);

    std::weak_ptr<TSQuiltViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSQuiltViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::vector<std::shared_ptr<TSQuiltRectangle>>& quiltRectangles() const { return quiltRectangles_; }
    const std::vector<std::shared_ptr<TSImageButton>>& quiltRectangleImageButtons() const
    {
        return imageButtons_;
    }
    std::vector<std::shared_ptr<platform::Object>> placedItems() const;

    std::vector<platform::Point> allGridPoints() const;
    std::vector<platform::Point> availableGridPoints() const;

    void resetQuilt();
    void updateQuilt();

    // Columns x rows an image asks for: larger for a stable pick of large pictures, and shaped after
    // the picture's aspect ratio.
    static platform::Size preferredGridSizeForImage(const std::shared_ptr<TSRemoteImage>& image);
    static bool isFeaturedImage(const std::shared_ptr<TSRemoteImage>& image);

    float unitGridWidthInViewCoordinates() const;
    float unitGridHeightInViewCoordinates() const;
    platform::Point viewOriginForGridOrigin(const platform::Point& gridOrigin) const;
    platform::Size viewSizeForGridSize(const platform::Size& gridSize) const;

    void layoutSubviews() override;

    void imageButtonTapped(TSImageButton& button);

private:
    std::vector<std::shared_ptr<TSItem>> quiltItems_;
    std::uint32_t gridRows_ = 0;
    std::uint32_t gridColumns_ = 0;
    float innerGridPadding_ = 0;
    std::weak_ptr<TSQuiltViewDelegate> delegate_;
    std::vector<std::shared_ptr<TSQuiltRectangle>> quiltRectangles_;
    std::vector<std::shared_ptr<TSImageButton>> imageButtons_;
};
