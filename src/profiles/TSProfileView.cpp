/*
 * Builds the head of a profile from a feed's section, measures it and lays it out. The constructor
 * fills the labels and the picture once, and createWithFeed adds the follow button afterwards.
 * sizeThatFits and layoutSubviews repeat the same sums over the same three labels, so gaps and
 * paddings must be changed in both together.
 */
#include "profiles/TSProfileView.h"

#include "profiles/TSProfileTexts.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// An empty text or a missing font counts as no height, which drops the label and the gap after it
// from both the measuring and the layout.
float profileViewTextHeight(const platform::Label& label, float width)
{
    if (label.text().isEmpty() || !label.font())
        return 0;
    const platform::Size size = platform::sizeWithFont(
        label.text(), *label.font(), platform::Size(width, 10000), platform::LineBreakMode::WordWrap);
    return std::ceil(size.height);
}

} // namespace

std::shared_ptr<TSProfileView> TSProfileView::createWithFeed(
    const std::shared_ptr<TSFeed>& feed, bool withFollowButton)
{
    if (!feed)
        return nullptr;
    auto view = std::make_shared<TSProfileView>(feed);
    const auto section = view->section();
    if (withFollowButton && TSFollowButton::canShowFollowButtonForSection(section)) {
        view->followButton_ = std::make_shared<TSFollowButton>();
        // The button's delegate is the view's own shared pointer, which the constructor could not
        // supply. A view made directly through the constructor therefore has no follow button.
        view->followButton_->setDelegate(std::static_pointer_cast<TSFollowButtonDelegate>(view));
        view->followButton_->setSection(section);
        view->addSubview(view->followButton_);
    }
    return view;
}

TSProfileView::TSProfileView(std::shared_ptr<TSFeed> feed)
    : feed_(std::move(feed))
    , avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , usernameLabel_(std::make_shared<platform::Label>())
    , bioLabel_(std::make_shared<platform::Label>())
{
    setBackgroundColor(TSColorPalette::profileBoxBackgroundColor());
    nameLabel_->setFont(defaultFontOfSize(22, 3));
    // Light text on the dark profile box.
    nameLabel_->setTextColor(TSColorPalette::whiteTextColor());
    usernameLabel_->setFont(defaultFontOfSize(14, 1));
    usernameLabel_->setTextColor(TSColorPalette::fullBleedSecondaryTextColor());
    bioLabel_->setFont(defaultFontOfSize(14, 1));
    bioLabel_->setTextColor(TSColorPalette::whiteTextColor());
    bioLabel_->setNumberOfLines(0);
    bioLabel_->setLineBreakMode(platform::LineBreakMode::WordWrap);
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        label->setBackgroundColor(platform::Color::clear());
        addSubview(label);
    }
    addSubview(avatarView_);
    // The section is read once, here. Nothing in this class fills the labels again, so a later
    // change to the feed does not reach them.
    const auto shown = section();
    avatarView_->setImage(shown ? shown->sectionImage() : nullptr);
    nameLabel_->setText(TSProfileTexts::nameOf(shown));
    usernameLabel_->setText(TSProfileTexts::usernameOf(shown));
    bioLabel_->setText(TSProfileTexts::bioOf(shown));
}

TSProfileView::~TSProfileView() = default;

std::shared_ptr<TSSection> TSProfileView::section() const
{
    return feed_ ? feed_->section() : nullptr;
}

void TSProfileView::setContentFrame(const Rect& frame)
{
    contentFrame_ = frame;
    // A flag of its own tells an empty frame that was set on purpose from one that was never set.
    hasContentFrame_ = true;
    setNeedsLayout();
}

platform::Size TSProfileView::sizeThatFits(platform::Size size) const
{
    // Three paddings count: left of the picture, between picture and text, and at the right. A
    // width of 320 leaves 320 - 48 - 72 = 200 for the text.
    const float width = std::max(0.0f, size.width - 3 * kPadding - kAvatarSize);
    float text = 0;
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        const float height = profileViewTextHeight(*label, width);
        text += height + (height > 0 ? 4 : 0);
    }
    if (followButton_)
        text += 4 + followButton_->sizeThatFits(size).height;
    // A name of 27 and a user name of 17 without a bio make 31 + 21 = 52. The picture's 72 is
    // taller, so the head is 72 + 32 = 104 high. The width is handed back as given.
    return platform::Size(size.width, std::ceil(std::max(text, kAvatarSize) + 2 * kPadding));
}

void TSProfileView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect c = (hasContentFrame_ ? contentFrame_ : bounds()).insetBy(kPadding, kPadding);
    avatarView_->setFrame(Rect(c.origin.x, c.origin.y, kAvatarSize, kAvatarSize));
    const float x = avatarView_->frame().maxX() + kPadding;
    // For a frame 320 wide at 0 the inset runs from 16 to 304 and the text starts at 104, which
    // gives the same 200 that sizeThatFits measured with.
    const float width = std::max(0.0f, c.maxX() - x);
    float y = c.origin.y;
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        const float height = profileViewTextHeight(*label, width);
        label->setFrame(Rect(x, y, width, height));
        label->setHidden(height == 0);
        y += height + (height > 0 ? 4 : 0);
    }
    if (followButton_) {
        const platform::Size size = followButton_->sizeThatFits(c.size);
        // Under the text, kept inside the content frame.
        const float top = std::min(y + 4, c.maxY() - size.height);
        followButton_->setFrame(Rect(x, TSRoundToPixelGrid(top), size.width, size.height));
    }
}

void TSProfileView::followButtonNeedsRelayout(TSFollowButton&)
{
    // The new layout asks the button for its size again, so its frame follows the new title.
    setNeedsLayout();
}
