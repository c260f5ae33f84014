/*
 * Declares the selector view and the delegate that hears its picks. The owner sets a category or
 * receives one, while the view creates its own subviews when it is laid out. Main thread use and
 * shared ownership are both required.
 */
#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

class TSButton;
class TSTOCCategorySelectionView;

class TSTOCCategorySelectionViewDelegate {
public:
    virtual ~TSTOCCategorySelectionViewDelegate() = default;
    // Called for each pick, also when the category was already selected; setSelectedCategory does
    // not call it.
    virtual void didPickCategory(TSTOCCategorySelectionView& view, std::uint32_t category) = 0;
};

// Two text buttons that switch the profile's tiles between the sections the user follows (0) and
// the magazines the user contributes to (1), with a selection bar under the chosen one that slides
// across. Main thread.
class TSTOCCategorySelectionView : public platform::View {
public:
    static constexpr float kPreferredHeight = 44;
    static constexpr float kSelectionBarHeight = 4;
    static constexpr double kSlideDuration = 0.2;

    explicit TSTOCCategorySelectionView(const platform::Rect& frame = platform::Rect());
    ~TSTOCCategorySelectionView() override;

    std::uint32_t selectedCategory() const { return selectedCategory_; }
    // Stores the value as given and redraws at the next layout: 0 selects the first button, any
    // other number the second.
    void setSelectedCategory(std::uint32_t category);
    std::weak_ptr<TSTOCCategorySelectionViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSTOCCategorySelectionViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    static std::shared_ptr<TSButton> categorySelectionButtonWithTitle(const QString& title);
    // This accessor and the three below return null until the first layout pass has created the
    // views.
    const std::shared_ptr<TSButton>& followingButton() const { return followingButton_; }
    const std::shared_ptr<TSButton>& contributingButton() const { return contributingButton_; }
    const std::shared_ptr<platform::View>& selectedCategoryView() const { return selectedCategoryView_; }
    const std::shared_ptr<platform::View>& topDividerView() const { return topDividerView_; }

    void pickCategory(std::uint32_t category);
    void layoutSubviews() override;

private:
    std::uint32_t selectedCategory_ = 0;
    // Weak, so the view does not keep its owner alive; a pick made after the owner is gone is
    // reported to no one.
    std::weak_ptr<TSTOCCategorySelectionViewDelegate> delegate_;
    std::shared_ptr<TSButton> followingButton_, contributingButton_;
    std::shared_ptr<platform::View> selectedCategoryView_, topDividerView_;
};
