#pragma once

#include "ui/TSButton.h"

#include <cstdint>
#include <memory>

class TSNanoFollowButton;
class TSSection;

// Told when the button restyled itself after its section's followed state changed.
class TSNanoFollowButtonDelegate {
public:
    virtual ~TSNanoFollowButtonDelegate() = default;
    virtual void followButtonNeedsRelayout(TSNanoFollowButton& button) = 0;
};

// The button that follows or unfollows one section by itself when tapped, as the profile bar and
// the header place it. The profiles layer's follow button implements it and is installed through
// TSNanoAttributionParts; until then no follow button shows. Main thread.
class TSNanoFollowButton : public TSButton {
public:
    using TSButton::TSButton;

    virtual void setFollowButtonDelegate(std::weak_ptr<TSNanoFollowButtonDelegate> delegate) = 0;
    // A section link is a section too.
    virtual void setSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void setUnselectedStyle(std::uint32_t) { }
};
