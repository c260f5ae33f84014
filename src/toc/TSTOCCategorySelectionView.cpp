/*
 * Runs a two-button selector whose state is a single number, the selected category. A tap reaches
 * pickCategory through the control actions; it stores the number, lays the view out inside an
 * animation and then tells the delegate. The layout pass creates the subviews on first use and
 * derives button selection and bar position from the stored number, so a change made in code
 * through setSelectedCategory ends in the same picture without a delegate call.
 */
#include "toc/TSTOCCategorySelectionView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Label.h"
#include "toc/TSTOCHeaderView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kFollowingTapped { "followingButtonTapped:" };
constexpr platform::ControlAction kContributingTapped { "contributingButtonTapped:" };

} // namespace

TSTOCCategorySelectionView::TSTOCCategorySelectionView(const platform::Rect& frame)
    : platform::View(frame)
{
    // The buttons made in layoutSubviews name this view as their target, and these handlers turn
    // their actions into category numbers.
    handle(kFollowingTapped, [this](platform::Control*) { pickCategory(0); });
    handle(kContributingTapped, [this](platform::Control*) { pickCategory(1); });
}

TSTOCCategorySelectionView::~TSTOCCategorySelectionView() = default;

void TSTOCCategorySelectionView::setSelectedCategory(std::uint32_t category)
{
    if (category == selectedCategory_)
        return;
    selectedCategory_ = category;
    setNeedsLayout();
}

std::shared_ptr<TSButton> TSTOCCategorySelectionView::categorySelectionButtonWithTitle(const QString& title)
{
    // Sized to its title here because layoutSubviews moves the button but keeps this width and
    // height.
    auto button = TSButton::buttonWithTitle(title);
    if (auto font = defaultFontOfSize(14, 2))
        button->titleLabel()->setFont(font);
    button->setHitOutset(10);
    button->setTitleColor(TSColorPalette::buttonColor(), platform::ControlStateNormal);
    button->setTitleColor(TSColorPalette::buttonSelectedColor(), platform::ControlStateSelected);
    button->setTitleColor(TSColorPalette::buttonHighlightedColor(), platform::ControlStateHighlighted);
    button->sizeToFit();
    return button;
}

void TSTOCCategorySelectionView::pickCategory(std::uint32_t category)
{
    // Holds the view until the method ends, since the delegate may drop its last other reference
    // during the call.
    auto self = sharedFrom(this);
    setSelectedCategory(category);
    // The bar slides under the chosen button; a second tap on the same one still tells the owner.
    const std::weak_ptr<TSTOCCategorySelectionView> weakSelf = self;
    // setSelectedCategory only marks the layout as needed; forcing it inside the block is what
    // makes the bar's new frame part of the animation. The weak pointer keeps the block from
    // extending the view's life.
    platform::View::animate(kSlideDuration, [weakSelf] {
        if (const auto view = weakSelf.lock())
            view->layoutIfNeeded();
    });
    if (const auto d = delegate_.lock())
        d->didPickCategory(*this, selectedCategory_);
}

void TSTOCCategorySelectionView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const platform::Rect b = bounds();

    if (!topDividerView_) {
        topDividerView_ = std::make_shared<platform::View>();
        topDividerView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
        addSubview(topDividerView_);
    }
    // The width is clamped at 0 for a view narrower than its two insets of 10.
    topDividerView_->setFrame(platform::Rect(TSTOCHeaderView::kHorizontalInset, b.minY(),
        std::max(0.0f, b.width() - 2 * TSTOCHeaderView::kHorizontalInset), TSHairlineThickness()));

    if (!followingButton_) {
        followingButton_ = categorySelectionButtonWithTitle(
            TSLocalizedStringForKey(QStringLiteral("ADD_SECTION_TO_YOUR_TESSARY_CONFIRMATION")));
        followingButton_->addTarget(self, kFollowingTapped, platform::ControlEventTouchUpInside);
        addSubview(followingButton_);
    }
    if (!contributingButton_) {
        contributingButton_ = categorySelectionButtonWithTitle(TSLocalizedStringForKey(
            QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST_MY_MAGAZINES_SECTION_TITLE")));
        contributingButton_->addTarget(self, kContributingTapped, platform::ControlEventTouchUpInside);
        addSubview(contributingButton_);
    }
    // Each button is centred in its own half. With bounds 320 wide from x 0, mid is 160: a 60-wide
    // first button goes to (160 - 60) / 2 = 50, and an 80-wide second one to 160 + 40 = 200.
    const float mid = b.midX();
    const auto place = [&](TSButton& button, float x) {
        platform::Rect frame = button.frame();
        frame.origin = { TSRoundToPixelGrid(x), b.midY() - frame.height() / 2 };
        button.setFrame(frame);
    };
    place(*followingButton_, (mid - followingButton_->frame().width()) / 2);
    place(*contributingButton_, std::floor(mid) + (mid - contributingButton_->frame().width()) / 2);
    followingButton_->setSelected(selectedCategory_ == 0);
    contributingButton_->setSelected(selectedCategory_ != 0);

    if (!selectedCategoryView_) {
        selectedCategoryView_ = std::make_shared<platform::View>();
        selectedCategoryView_->setBackgroundColor(TSColorPalette::buttonSelectedColor());
        addSubview(selectedCategoryView_);
    }
    // Read after both buttons are placed, because the bar copies the chosen one's x and width. In
    // a view 44 high it covers y 40 to 44.
    const platform::Rect chosen = (selectedCategory_ == 0 ? followingButton_ : contributingButton_)->frame();
    selectedCategoryView_->setFrame(
        platform::Rect(chosen.minX(), b.maxY() - kSelectionBarHeight, chosen.width(), kSelectionBarHeight));
}
