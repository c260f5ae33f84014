#include "pad/items/TSCircledNumberAdapter.h"

std::shared_ptr<TSCircledNumberAdapter> TSCircledNumberAdapter::create()
{
    auto adapter = std::make_shared<TSCircledNumberAdapter>();
    adapter->setUserInteractionEnabled(false);
    adapter->addSubview(adapter->number_);
    return adapter;
}

void TSCircledNumberAdapter::layoutSubviews()
{
    TSItemCircledNumber::layoutSubviews();
    number_->setFrame(bounds());
}
