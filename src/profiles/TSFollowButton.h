#pragma once

#include "ui/TSButton.h"

#include "platform/base/ObservationToken.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSFollowButton;
class TSSection;

// Told when the button restyled itself after its section's followed state changed.
class TSFollowButtonDelegate {
public:
    virtual ~TSFollowButtonDelegate() = default;
    virtual void followButtonNeedsRelayout(TSFollowButton& button) = 0;
    virtual void followButtonDidFinishAppearanceAnimation(TSFollowButton&) { }
};

// The button that follows or unfollows one section by itself when tapped: a section the service
// follows for the person goes to the server, any other joins or leaves the person's contents. It
// shows "Follow" or "Unfollow" and keeps up with the section's followed state however that changes
// (its own tap, another button for the same section, the section added to or removed from the
// contents elsewhere), restyling itself with a short animation and asking its delegate for room.
// Main thread; made with std::make_shared.
class TSFollowButton : public TSButton {
public:
    static constexpr double kRestyleDuration = 0.2;
    static constexpr float kHeight = 30;

    TSFollowButton();
    ~TSFollowButton() override;
    QString className() const override { return QStringLiteral("TSFollowButton"); }

    std::shared_ptr<TSFollowButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFollowButtonDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<TSSection>& section() const { return section_; }
    // A section link is a section too.
    void setSection(const std::shared_ptr<TSSection>& section);
    // Style of the unfollowed look: 0 filled with the accent colour, 1 outlined in white (over a
    // picture or a dark header).
    std::uint32_t unselectedStyle() const { return unselectedStyle_; }
    void setUnselectedStyle(std::uint32_t style);
    // Whether the shown section is followed, as the button last learnt it.
    bool isFollowing() const { return following_; }

    // Follows or unfollows the section, as a tap does.
    void toggleFollowing();
    // What a tap does, without a button: follows the section when the person does not follow it yet,
    // else unfollows it. Answers whether the person follows it afterwards.
    static bool toggleFollowingSection(const std::shared_ptr<TSSection>& section);
    static bool isFollowingSection(const std::shared_ptr<TSSection>& section);

    platform::Size sizeThatFits(platform::Size size) const override;

    // A section may be followed when it can be added to the person's contents and is not the
    // person's own profile.
    static bool canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section);
    // The widest the button gets: the follow title's width in the button's font plus 12, 30 high.
    static platform::Size maxSize();

private:
    void observeFollowing();
    void followingMayHaveChanged();
    void applyStyle();

    std::weak_ptr<TSFollowButtonDelegate> delegate_;
    std::shared_ptr<TSSection> section_;
    std::uint32_t unselectedStyle_ = 0;
    bool following_ = false;
    std::vector<platform::ObservationToken> observations_;
};
