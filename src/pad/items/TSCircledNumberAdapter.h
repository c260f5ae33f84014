#pragma once

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSCircledNumberView.h"

#include <memory>

// The lettered disc as the item view knows its page-summary badge: the disc fills the adapter's
// bounds and the adapter takes the disc's size. Main thread.
class TSCircledNumberAdapter : public TSItemCircledNumber {
public:
    static std::shared_ptr<TSCircledNumberAdapter> create();

    const std::shared_ptr<TSCircledNumberView>& numberView() const { return number_; }

    void setStyle(std::uint32_t style) override { number_->setStyle(style); }
    void setNumber(std::uint32_t number) override { number_->setNumber(static_cast<std::int32_t>(number)); }

    platform::Size sizeThatFits(platform::Size size) const override { return number_->sizeThatFits(size); }
    void layoutSubviews() override;

private:
    std::shared_ptr<TSCircledNumberView> number_ = std::make_shared<TSCircledNumberView>(
        platform::Rect(platform::Point(), TSCircledNumberView::preferredSize()));
};
