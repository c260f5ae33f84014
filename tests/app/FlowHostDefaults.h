#pragma once

#include "app/TSRootFlowHost.h"

// What a test's common root or flow host answers for the device roots' hooks unless the test says
// otherwise: nothing. `Base` is TSRootFlowHost for a fake host, or TSRootViewController for a test root.
template <class Base = TSRootFlowHost> class FlowHostDefaults : public Base {
public:
    using Base::Base;
    void willShowMailComposeViewForItem(const std::shared_ptr<TSItem>& /*item*/) override { }
    void didHideMailComposeView() override { }
    void willShowMessageComposeViewForItem(const std::shared_ptr<TSItem>& /*item*/) override { }
    void didHideMessageComposeView() override { }
    void mailComposeControllerDidFinishWithResult(std::int32_t /*result*/) override { }
    void messageComposeViewControllerDidFinishWithResult(std::int32_t /*result*/) override { }
    void willShowMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& /*item*/) override { }
    void didHideMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& /*item*/) override { }
    void didMuteAuthorOfItem(
        const std::shared_ptr<TSItem>& /*item*/, const std::shared_ptr<TSSection>& /*section*/) override
    {
    }
};
