#pragma once

#include <QtCore/QString>

#include <memory>

class TSAccount;
class TSPadComposeView;

// What the compose panel asks of whoever lays it over the pages (on the tablet, the root's compose
// overlay). Main thread.
class TSPadComposeViewDelegate {
public:
    virtual ~TSPadComposeViewDelegate() = default;
    virtual bool shouldShowDismissAlertForComposeView(TSPadComposeView& view) = 0;
    virtual void showDismissAlertForComposeView(TSPadComposeView& view) = 0;
    virtual void sendButtonTappedInComposeView(TSPadComposeView& view) = 0;
    virtual std::shared_ptr<TSAccount> defaultAccountForComposeView(TSPadComposeView& view) = 0;
    virtual QString defaultTextForComposeView(
        TSPadComposeView& view, const std::shared_ptr<TSAccount>& account)
        = 0;
    virtual QString placeholderTextForComposeView(TSPadComposeView& view) = 0;
};
