/*
 * Registers a maker that gives opened items a roadblock view wrapped around the ads layer's meter
 * view. The wrapper passes the service identifier on to the inner view and stretches that view
 * over itself at each layout.
 */
#include "pad/root/TSPadMeterRoadblock.h"

#include "ads/TSMeterRoadblockView.h"
#include "items/TSItemViewCollaborators.h"

namespace {

// The item view's roadblock: the meter's own view, filling it.
class TSPadItemRoadblockView : public TSItemRoadblockView {
public:
    TSPadItemRoadblockView()
        : roadblock_(std::make_shared<TSMeterRoadblockView>())
    {
        addSubview(roadblock_);
    }
    QString className() const override { return QStringLiteral("TSPadItemRoadblockView"); }
    void setSubscriptionServiceIdentifier(const QString& identifier) override
    {
        roadblock_->setSubscriptionServiceIdentifier(identifier);
    }
    void layoutSubviews() override
    {
        TSItemRoadblockView::layoutSubviews();
        // bounds() and not the frame, because a subview is placed in its parent's own coordinates.
        roadblock_->setFrame(bounds());
    }

private:
    std::shared_ptr<TSMeterRoadblockView> roadblock_;
};

} // namespace

void TSPadMeterRoadblock::install()
{
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::roadblockView,
        [] { return std::shared_ptr<TSItemRoadblockView>(std::make_shared<TSPadItemRoadblockView>()); });
}

void TSPadMeterRoadblock::uninstall()
{
    // The slot goes to null, not back to a maker that was there before install().
    TSItemViewCollaborators::setMaker(&TSItemViewCollaborators::Makers::roadblockView, nullptr);
}
