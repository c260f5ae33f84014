/*
 * Builds the source view shown above an item's comments, either through a maker that other code
 * has installed or from a plain view of this layer. setMaker fills one process-wide slot and make
 * reads it on each call, so a new maker affects only the sources made after it.
 */
#include "social/TSCommentsSource.h"

#include "social/TSCommentsSourceItemView.h"

namespace {

// The slot is a function-local static, built on first use, so a maker can be installed even while
// other files' statics are still being initialised.
TSCommentsSource::Maker& installedMaker()
{
    static TSCommentsSource::Maker maker;
    return maker;
}

// This layer's own source: the author's avatar and name over the whole text.
class TSCommentsStandInSource final : public TSCommentsSource {
public:
    explicit TSCommentsStandInSource(const Settings& settings)
        : itemView_(std::make_shared<TSCommentsSourceItemView>())
        , view_(itemView_)
    {
        itemView_->setContentInsets(settings.insets);
        itemView_->setBackgroundColor(settings.backgroundColor);
    }
    const std::shared_ptr<platform::View>& view() const override { return view_; }
    void show(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed) override
    {
        itemView_->setItem(item);
        itemView_->setFeed(feed);
    }
    void setMaxAllowedHeight(float height) override { itemView_->setMaxAllowedHeight(height); }
    platform::Size sizeThatFits(platform::Size size) const override { return itemView_->sizeThatFits(size); }
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(const platform::View* view) const override
    {
        return itemView_->authoredItemToDisplayForTapOnSubview(view);
    }

private:
    std::shared_ptr<TSCommentsSourceItemView> itemView_;
    // The same object as itemView_ under its base type. view() returns a reference, so it needs a
    // stored pointer of exactly this type and not a converted temporary.
    std::shared_ptr<platform::View> view_;
};

} // namespace

std::shared_ptr<TSCommentsSource> TSCommentsSource::make(const Settings& settings)
{
    if (const Maker& maker = installedMaker())
        if (auto source = maker(settings))
            return source;
    return std::make_shared<TSCommentsStandInSource>(settings);
}

void TSCommentsSource::setMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}
