/*
 * Stands between TSNanoAttributionParts, which can be given a maker for it, and the TSFollowButton
 * it holds. Section, style and size questions go down to the inner button, and its relayout
 * requests go up to a weakly held delegate.
 */
#include "TSNanoProfileFollowButton.h"

#include "items/TSNanoAttributionParts.h"

TSNanoProfileFollowButton::TSNanoProfileFollowButton()
    : followButton_(std::make_shared<TSFollowButton>())
{
    setBackgroundColor(platform::Color::clear());
    addSubview(followButton_);
}

TSNanoProfileFollowButton::~TSNanoProfileFollowButton() = default;

void TSNanoProfileFollowButton::install()
{
    TSNanoAttributionParts::Makers makers = TSNanoAttributionParts::makers();
    addMakers(makers);
    TSNanoAttributionParts::setMakers(std::move(makers));
}

void TSNanoProfileFollowButton::addMakers(TSNanoAttributionParts::Makers& makers)
{
    makers.followButton = []() -> std::shared_ptr<TSNanoFollowButton> {
        return std::make_shared<TSNanoProfileFollowButton>();
    };
    makers.followButtonMaxSize = [] { return TSFollowButton::maxSize(); };
}

void TSNanoProfileFollowButton::setSection(const std::shared_ptr<TSSection>& section)
{
    // Done here and not in the constructor, where no shared_ptr owns this view yet and
    // sharedFrom(this) could not work.
    followButton_->setDelegate(std::dynamic_pointer_cast<TSFollowButtonDelegate>(sharedFrom(this)));
    followButton_->setSection(section);
}

void TSNanoProfileFollowButton::setUnselectedStyle(std::uint32_t style)
{
    followButton_->setUnselectedStyle(style);
}

platform::Size TSNanoProfileFollowButton::sizeThatFits(platform::Size size) const
{
    return followButton_->sizeThatFits(size);
}

void TSNanoProfileFollowButton::layoutSubviews()
{
    TSNanoFollowButton::layoutSubviews();
    followButton_->setFrame(bounds());
}

void TSNanoProfileFollowButton::followButtonNeedsRelayout(TSFollowButton&)
{
    // Holds this view through the call, since the delegate may let go of the last other reference
    // to it.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->followButtonNeedsRelayout(*this);
}
