#pragma once

#include "settings/TSSettingsTableViewCell.h"

class TSButton;
class TSSettingsCellDelegate;

// A settings row with a titled button at its right; a tap on the button tells the delegate. Without
// a title the button is hidden.
class TSButtonActionCell : public TSSettingsTableViewCell {
public:
    explicit TSButtonActionCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSButtonActionCell() override;

    const std::shared_ptr<TSButton>& button();
    QString buttonTitle() const { return buttonTitle_; }
    void setButtonTitle(const QString& title);
    std::shared_ptr<TSSettingsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutSubviews() override;

private:
    std::shared_ptr<TSButton> button_;
    QString buttonTitle_;
    std::weak_ptr<TSSettingsCellDelegate> delegate_;
};
