#pragma once

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"

#include <functional>
#include <map>

// The platform's alert with a block per button instead of a delegate. Once a block is attached the
// alert is its own delegate and refuses any other. Blocks are kept by button index, so two buttons
// with the same title each run their own. Made with create().
class TSAlertView : public platform::AlertView, public platform::AlertViewDelegate {
public:
    using ClickedButtonBlock = std::function<void(const QString& title, bool cancelled)>;

    using platform::AlertView::AlertView;
    static std::shared_ptr<TSAlertView> create(const QString& title, const QString& message,
        const QString& cancelButtonTitle = QString(), const QStringList& otherButtonTitles = {});
    // An alert with the one localized OK button; the block hears the tap.
    static std::shared_ptr<TSAlertView> showAlertWithTitle(
        const QString& title, const QString& message, ClickedButtonBlock completion = {});

    using platform::AlertView::addButtonWithTitle;
    std::int32_t addButtonWithTitle(const QString& title, std::function<void()> block);
    void showWithCompletionBlock(ClickedButtonBlock block);
    void setClickedButtonBlock(ClickedButtonBlock block);
    void setWillDismissBlock(std::function<void()> block);
    void setDidDismissBlock(std::function<void()> block);
    bool isUsingBlockCallbacks() const;

    void setDelegate(const std::shared_ptr<platform::AlertViewDelegate>& delegate) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, std::int32_t index) override;
    void alertViewWillDismissWithButtonIndex(platform::AlertView& alert, std::int32_t index) override;
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, std::int32_t index) override;

private:
    void becomeOwnDelegate();

    ClickedButtonBlock clickedButtonBlock_;
    std::function<void()> willDismissBlock_;
    std::function<void()> didDismissBlock_;
    std::map<std::int32_t, std::function<void()>> blocksForButtonIndexes_;
};

// The platform's action sheet with a block per button, as TSAlertView; empty titles are refused.
class TSActionSheet : public platform::ActionSheet, public platform::ActionSheetDelegate {
public:
    using ClickedButtonBlock = std::function<void(const QString& title, bool cancelled)>;

    using platform::ActionSheet::ActionSheet;
    static std::shared_ptr<TSActionSheet> create(const QString& title);

    using platform::ActionSheet::addButtonWithTitle;
    // -1, with an assertion, for an empty title.
    std::int32_t addButtonWithTitle(const QString& title, std::function<void()> block);
    void setClickedButtonBlock(ClickedButtonBlock block);
    void setDidDismissBlock(std::function<void()> block);
    bool isUsingBlockCallbacks() const;

    void setDelegate(const std::shared_ptr<platform::ActionSheetDelegate>& delegate) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, std::int32_t index) override;
    void actionSheetDidDismissWithButtonIndex(platform::ActionSheet& sheet, std::int32_t index) override;

private:
    void becomeOwnDelegate();

    ClickedButtonBlock clickedButtonBlock_;
    std::function<void()> didDismissBlock_;
    std::map<std::int32_t, std::function<void()>> blocksForButtonIndexes_;
};
