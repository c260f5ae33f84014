/*
 * Declares a settings row that owns a switch and passes its toggles to a delegate.
 */
#pragma once

#include "settings/TSSettingsTableViewCell.h"

namespace platform {
class Switch;
}
class TSSettingsCellDelegate;

// A settings row with a switch at its right; a toggle tells the delegate.
class TSSwitchCell : public TSSettingsTableViewCell {
public:
    explicit TSSwitchCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    ~TSSwitchCell() override;

    // Makes the switch on the first call, so the cell must already be owned by a shared pointer.
    const std::shared_ptr<platform::Switch>& toggleSwitch();
    std::shared_ptr<TSSettingsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsCellDelegate> delegate) { delegate_ = std::move(delegate); }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Switch> switch_;
    // Weak, so the row does not keep its delegate alive; delegate() gives null once it is gone.
    std::weak_ptr<TSSettingsCellDelegate> delegate_;
};
