#include "social/TSSocialButtonRowAdapter.h"

std::shared_ptr<TSSocialButtonRowAdapter> TSSocialButtonRowAdapter::create()
{
    auto adapter = std::make_shared<TSSocialButtonRowAdapter>();
    adapter->addSubview(adapter->row_);
    return adapter;
}

TSSocialButtonRowAdapter::TSSocialButtonRowAdapter()
{
    // A touch just outside the row may still be meant for one of its buttons.
    setAllowSubviewHitOutsetsOutsideBounds(true);
}

void TSSocialButtonRowAdapter::layoutSubviews()
{
    TSItemSocialButtonRow::layoutSubviews();
    row_->setFrame(bounds());
}
