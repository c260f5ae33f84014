#pragma once

#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoFollowButton.h"
#include "profiles/TSFollowButton.h"

#include <memory>

// The follow button the phone's profile bar and header and the attribution footer of both forms place: the
// profiles' follow button, filling this one, which passes the section and style on and the requests for room
// back. install() makes it the attribution parts' follow button. Main thread.
class TSNanoProfileFollowButton : public TSNanoFollowButton, public TSFollowButtonDelegate {
public:
    TSNanoProfileFollowButton();
    ~TSNanoProfileFollowButton() override;
    QString className() const override { return QStringLiteral("TSNanoProfileFollowButton"); }

    // Installs the maker and the largest size, keeping the other attribution parts as they are.
    static void install();
    // Puts the maker and the largest size among the attribution parts' makers.
    static void addMakers(TSNanoAttributionParts::Makers& makers);

    const std::shared_ptr<TSFollowButton>& followButton() const { return followButton_; }

    void setFollowButtonDelegate(std::weak_ptr<TSNanoFollowButtonDelegate> delegate) override
    {
        delegate_ = std::move(delegate);
    }
    void setSection(const std::shared_ptr<TSSection>& section) override;
    void setUnselectedStyle(std::uint32_t style) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    void followButtonNeedsRelayout(TSFollowButton& button) override;

private:
    std::weak_ptr<TSNanoFollowButtonDelegate> delegate_;
    std::shared_ptr<TSFollowButton> followButton_;
};
