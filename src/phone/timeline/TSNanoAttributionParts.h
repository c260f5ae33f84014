#pragma once

#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>

class TSNanoFollowButton;
class TSNanoMiniSocialButtons;
class TSSection;

// The pieces the timeline's attribution views place but other layers make: the row of small social
// buttons and the follow button. The layers that implement them install their makers at start-up;
// until they do (and in tests without a fake) each maker is empty and the views go without that
// piece, measuring as if it were absent. Main thread.
class TSNanoAttributionParts {
public:
    TSNanoAttributionParts() = delete;

    struct Makers {
        std::function<std::shared_ptr<TSNanoMiniSocialButtons>()> miniSocialButtons;
        std::function<std::shared_ptr<TSNanoFollowButton>()> followButton;
        // The largest a follow button gets: its title's width plus 12, and 30 high.
        std::function<platform::Size()> followButtonMaxSize;
    };

    static const Makers& makers();
    // Replaces every maker at once; empty makers take a piece out again.
    static void setMakers(Makers makers);

    static std::shared_ptr<TSNanoMiniSocialButtons> makeMiniSocialButtons();
    static std::shared_ptr<TSNanoFollowButton> makeFollowButton();
    // A section may be followed when it can be added to the reader's contents and is not the
    // person's own profile; a follow button for it needs the follow button's maker too.
    static bool canFollowSection(const std::shared_ptr<TSSection>& section);
    static bool canShowFollowButtonForSection(const std::shared_ptr<TSSection>& section);
    static platform::Size followButtonMaxSize();
};
