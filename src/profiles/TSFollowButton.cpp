/*
 * Shows whether the current user follows a section, and changes that on a tap. The tap runs
 * toggleFollowing, which leaves the work to the static toggleFollowingSection, also usable without
 * a button. Changes come back through notifications or the direct check after a toggle; both end
 * in followingMayHaveChanged, which compares the user's state with the cached following_ and
 * restyles only on a difference. A button reacts to touches only after its first setSection.
 */
#include "profiles/TSFollowButton.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kFollowButtonTapped { "followButtonTapped:" };
constexpr float kFollowButtonFontSize = 13;
constexpr float kFollowButtonPadding = 6;

std::shared_ptr<const platform::Font> followButtonFont()
{
    return defaultFontOfSize(kFollowButtonFontSize, 2);
}

} // namespace

TSFollowButton::TSFollowButton()
    : TSButton(platform::Rect())
{
    // This only says what the action does; setSection connects the touch event to it.
    handle(kFollowButtonTapped, [this](platform::Control*) { toggleFollowing(); });
    titleLabel()->setFont(followButtonFont());
    layer()->setCornerRadius(3);
    layer()->setBorderWidth(1);
    applyStyle();
}

TSFollowButton::~TSFollowButton() = default;

bool TSFollowButton::canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section)
{
    return section && section->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(section);
}

// Measures the follow title alone, and sizeThatFits uses the result as its least width. A title
// 41.3 wide gives 42 + 12 = 54.
platform::Size TSFollowButton::maxSize()
{
    const auto font = followButtonFont();
    const float width
        = font ? platform::sizeWithFont(TSLocString(QStringLiteral("SOCIAL_BUTTON_FOLLOW")), *font).width : 0;
    return platform::Size(std::ceil(width) + 2 * kFollowButtonPadding, kHeight);
}

void TSFollowButton::setSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    // The button is its own target; that needs a shared owner, which exists by the time a section comes.
    if (actionsForTarget(this, platform::ControlEventTouchUpInside).empty())
        addTarget(sharedFrom(this), kFollowButtonTapped, platform::ControlEventTouchUpInside);
    section_ = section;
    observeFollowing();
    // The state is cached and styled directly here, so showing another section neither animates
    // nor calls the delegate.
    following_ = isFollowingSection(section_);
    applyStyle();
}

void TSFollowButton::setUnselectedStyle(std::uint32_t style)
{
    if (style == unselectedStyle_)
        return;
    unselectedStyle_ = style;
    applyStyle();
}

void TSFollowButton::toggleFollowing()
{
    TS_ASSERT_MAIN_THREAD();
    if (!section_)
        return;
    auto self = sharedFrom(this);
    toggleFollowingSection(section_);
    // The user's notifications normally bring the change; a change the user keeps quiet about (while
    // it is being restored) still shows.
    followingMayHaveChanged();
}

bool TSFollowButton::isFollowingSection(const std::shared_ptr<TSSection>& section)
{
    const auto user = TSUser::currentUser();
    return user && section && user->isFollowingSection(section);
}

bool TSFollowButton::toggleFollowingSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = TSUser::currentUser();
    if (!user || !section)
        return false;
    // Asks the user object rather than a button's cached state, and asks again at the end, so the
    // answer is the state actually reached. False can also mean that nobody is signed in or that
    // there is no section.
    if (user->isFollowingSection(section))
        user->unfollowSectionOnServerOrRemoveFromTOC(section);
    else
        user->followSectionOnServerOrAddToTOC(section);
    return user->isFollowingSection(section);
}

void TSFollowButton::observeFollowing()
{
    // Drops the earlier observations first, or each new section would add another set of
    // callbacks. They capture a bare this and rely on the tokens going away with the button.
    observations_.clear();
    if (!section_)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // A section's update among them: a follow the server refused is taken back that way.
    for (const QString& name : { kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification,
             kTSUserDidFollowSectionsOnServerNotification, kTSUserDidUnfollowSectionsOnServerNotification,
             kTSSectionShouldUpdateNotification })
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { followingMayHaveChanged(); }));
}

void TSFollowButton::followingMayHaveChanged()
{
    const bool following = isFollowingSection(section_);
    if (following == following_)
        return;
    // Updated before the animation and the delegate call, so a further notification for the same
    // change finds nothing new and returns. That also makes the direct check in toggleFollowing
    // harmless after a notification has already done the work.
    following_ = following;
    auto self = sharedFrom(this);
    platform::View::animate(
        kRestyleDuration, [this] { applyStyle(); },
        [weak = weakFrom(this)](bool) {
            const auto strong = weak.lock();
            if (!strong)
                return;
            if (const auto delegate = strong->delegate())
                delegate->followButtonDidFinishAppearanceAnimation(*strong);
        });
    // Asked for right away, not when the animation ends, because the new title may need another
    // width.
    if (const auto delegate = this->delegate())
        delegate->followButtonNeedsRelayout(*this);
}

// Style 1 also changes the followed look: text and border turn white instead of the secondary text
// colour. The filled accent look appears only when the section is not followed and the style is
// not 1.
void TSFollowButton::applyStyle()
{
    const QString title = TSLocString(
        following_ ? QStringLiteral("SOCIAL_BUTTON_UNFOLLOW") : QStringLiteral("SOCIAL_BUTTON_FOLLOW"));
    platform::Button::setTitle(title, platform::ControlStateNormal);
    const platform::Color accent = TSColorPalette::tessaryRedColor();
    platform::Color fill = accent;
    platform::Color text = platform::Color::white(1);
    platform::Color border = accent;
    if (following_) {
        fill = platform::Color::clear();
        text = unselectedStyle_ == 1 ? platform::Color::white(1) : TSColorPalette::secondaryTextColor();
        border
            = unselectedStyle_ == 1 ? platform::Color::white(1, 0.7f) : TSColorPalette::secondaryTextColor();
    } else if (unselectedStyle_ == 1) {
        fill = platform::Color::clear();
        border = platform::Color::white(1);
    }
    setBackgroundColor(fill);
    setTitleColor(text, platform::ControlStateNormal);
    layer()->setBorderColor(border);
}

// Ignores the offered size. With a least width of 54, an unfollow title 55.2 wide gives 56 + 12 =
// 68, while a title shorter than the follow one still gets 54.
platform::Size TSFollowButton::sizeThatFits(platform::Size) const
{
    const auto font = followButtonFont();
    const float width = font ? platform::sizeWithFont(title(), *font).width : 0;
    return platform::Size(std::max(std::ceil(width) + 2 * kFollowButtonPadding, maxSize().width), kHeight);
}
