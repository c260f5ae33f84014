#pragma once

#include "magazines/TSShareCollectionButton.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}
class TSPageControl;
class TSSection;
class TSShareCollectionPickerView;

// What the magazine picker grid tells its owner (the flip sheet); both are optional.
class TSShareCollectionPickerViewDelegate {
public:
    virtual ~TSShareCollectionPickerViewDelegate() = default;
    // A magazine tile was tapped; the grid's magazine is already the tile's.
    virtual void collectionPickerViewSelectedMagazinesChanged(TSShareCollectionPickerView&) { }
    virtual void collectionPickerViewTappedCreateMagazineButton(TSShareCollectionPickerView&) { }
};

// The grid of the magazines one can flip into: pages turned sideways of tiles, row by row, the
// person's own magazines first, then the suggested ones not made yet, then those the person
// contributes to, and a create-new tile last. Each magazine is listed once, and one without an
// identifier not at all. Page dots show when there is more than one page. Only the pages near the
// one shown keep their covers, and their covers are loaded first. The list is rebuilt when the
// person's magazine lists change; the tiles survive by identifier. Main thread.
class TSShareCollectionPickerView : public platform::View,
                                    public platform::ScrollViewDelegate,
                                    public TSShareCollectionButtonDelegate {
public:
    static constexpr std::int32_t kNotFound = 0x7FFFFFFF;
    static constexpr float kPageDotsHeight = 17;

    explicit TSShareCollectionPickerView(const platform::Rect& frame = platform::Rect());
    ~TSShareCollectionPickerView() override;
    QString className() const override { return QStringLiteral("TSShareCollectionPickerView"); }

    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine);
    std::int32_t collectionsPerRow() const { return collectionsPerRow_; }
    void setCollectionsPerRow(std::int32_t count);
    std::int32_t maxNumberOfRows() const { return maxNumberOfRows_; }
    void setMaxNumberOfRows(std::int32_t rows) { maxNumberOfRows_ = rows; }
    void setDelegate(std::weak_ptr<TSShareCollectionPickerViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The person's own, suggested and contributed magazines, each once, none without an identifier.
    static std::vector<std::shared_ptr<TSSection>> allMagazines();
    const std::vector<std::shared_ptr<TSSection>>& magazines();
    void userDidUpdateMagazines();

    std::int32_t rowsPerPage();
    std::int32_t collectionsPerPage();
    std::int32_t numberOfPages();
    std::int32_t currentPage() const;
    static float desiredHeightForMagazinesPerRow(std::int32_t perRow, std::int32_t maxRowsPerPage);
    float desiredHeight() const
    {
        return desiredHeightForMagazinesPerRow(collectionsPerRow_, maxNumberOfRows_);
    }

    void scrollToSelectedCollectionAnimated(bool animated);
    // The screen reader's page scrolls: right (1) goes back, left (2) forward.
    bool accessibilityScroll(std::int32_t direction) override;

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<TSPageControl>& pageControl() const { return pageControl_; }
    const std::map<QString, std::shared_ptr<TSShareCollectionButton>>& buttonsForMagazines() const
    {
        return buttons_;
    }
    const std::shared_ptr<TSShareCollectionButton>& placeholderButton() const { return placeholderButton_; }
    std::int32_t pageToSelectAfterLayout() const { return pageToSelectAfterLayout_; }

    void layoutSubviews() override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void collectionButtonWasTapped(TSShareCollectionButton& button) override;

private:
    void updatePageIndicator();
    void updateMagazineButtons();
    bool scrollToPage(std::int32_t page);

    std::shared_ptr<TSSection> magazine_;
    std::int32_t collectionsPerRow_;
    std::int32_t maxNumberOfRows_ = 2;
    std::weak_ptr<TSShareCollectionPickerViewDelegate> delegate_;
    std::optional<std::vector<std::shared_ptr<TSSection>>> magazines_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::map<QString, std::shared_ptr<TSShareCollectionButton>> buttons_;
    std::shared_ptr<TSShareCollectionButton> placeholderButton_;
    std::shared_ptr<TSPageControl> pageControl_;
    std::int32_t pageToSelectAfterLayout_ = kNotFound;
    platform::ObservationToken magazinesToken_;
};
