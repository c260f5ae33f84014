#pragma once

#include <memory>

class TSSection;
class TSTOCViewController;

// What the profile's tile grid asks of its host. Every answer defaults to doing nothing, so a host
// implements only the taps it cares about.
class TSTOCViewControllerDelegate {
public:
    virtual ~TSTOCViewControllerDelegate() = default;
    virtual void didPickSection(
        TSTOCViewController& /*controller*/, const std::shared_ptr<TSSection>& /*section*/)
    {
    }
    virtual void didReorderSection(
        TSTOCViewController& /*controller*/, const std::shared_ptr<TSSection>& /*section*/)
    {
    }
    virtual void didTapShowNotifications(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowPeopleFollowing(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowPeopleFollowers(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowFindFriends(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowSettings(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowSearch(TSTOCViewController& /*controller*/) { }
    virtual void didTapShowSignUp(TSTOCViewController& /*controller*/) { }
    virtual void didTapCreateMagazine(TSTOCViewController& /*controller*/) { }
    virtual void didTapCompose(TSTOCViewController& /*controller*/) { }
};
