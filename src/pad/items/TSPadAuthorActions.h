#pragma once

#include "items/TSItemViewCollaborators.h"

#include "profiles/TSAuthorActionController.h"

#include "platform/base/Object.h"

#include <memory>

// The author popover of the tablet's item views: the profiles' author action controller, whose
// popover the item view has the root present and whose choice goes back to the item view (which
// sends it up to the root). The tablet's item views offer no social buttons or profile in it. install() fills
// the item views' author-actions slot.
class TSPadAuthorActions : public platform::Object,
                           public TSItemAuthorActions,
                           public TSAuthorActionControllerDelegate {
public:
    static std::shared_ptr<TSPadAuthorActions> create(std::weak_ptr<TSItemAuthorActionsDelegate> delegate);
    QString className() const override { return QStringLiteral("TSPadAuthorActions"); }

    static void install();
    static void uninstall();

    const std::shared_ptr<TSAuthorActionController>& controller() const { return controller_; }

    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const platform::Rect& rect, platform::View* view) override;
    void authorActionControllerDidSelectAction(TSAuthorActionController& controller, std::int32_t action,
        const std::shared_ptr<TSItem>& item) override;
    void showPopoverForViewController(TSAuthorActionController& controller,
        const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
        platform::View* inView) override;
    void dismissAuthorPopover(TSAuthorActionController& controller) override;

private:
    std::weak_ptr<TSItemAuthorActionsDelegate> delegate_;
    std::shared_ptr<TSAuthorActionController> controller_ = std::make_shared<TSAuthorActionController>();
};
