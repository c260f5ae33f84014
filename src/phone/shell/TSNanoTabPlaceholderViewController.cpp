/*
 * Shows a title and a message in place of a tab's screen: the texts wait in members from
 * construction until viewDidLoad builds the message view, and each later layout pass fits that
 * view to the content area.
 */
#include "TSNanoTabPlaceholderViewController.h"

#include "ui/TSEmptyStateView.h"

TSNanoTabPlaceholderViewController::TSNanoTabPlaceholderViewController(QString title, QString message)
    : titleText_(std::move(title))
    , message_(std::move(message))
{
    setShowCustomNavBar(true);
}

TSNanoTabPlaceholderViewController::~TSNanoTabPlaceholderViewController() = default;

void TSNanoTabPlaceholderViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setTitle(titleText_);
    messageView_ = std::make_shared<TSEmptyStateView>(contentView()->bounds());
    messageView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    messageView_->setMessageCopy(message_);
    contentView()->addSubview(messageView_);
}

void TSNanoTabPlaceholderViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    // The message view exists only after viewDidLoad, so an earlier layout pass has nothing to
    // size.
    if (messageView_)
        messageView_->setFrame(contentView()->bounds());
}
