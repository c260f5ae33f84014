#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}

// A plain row of the profile form (change e-mail, change password, delete account) with a chevron
// at the right and a one-pixel line along its bottom, or, in the header style, the small heading
// above such rows. Main thread.
class TSTessaryAccountSettingsTableViewCell : public platform::TableViewCell {
public:
    static std::shared_ptr<TSTessaryAccountSettingsTableViewCell> create();
    explicit TSTessaryAccountSettingsTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        const QString& reuseIdentifier = QString());
    QString className() const override { return QStringLiteral("TSTessaryAccountSettingsTableViewCell"); }

    static platform::Color separatorBackgroundColor();

    float horizontalMargin() const { return horizontalMargin_; }
    void setHorizontalMargin(float margin) { horizontalMargin_ = margin; }
    bool useHeaderStyle() const { return useHeaderStyle_; }
    void setUseHeaderStyle(bool header);
    float preferredHeight() const { return useHeaderStyle_ ? 24 : 44; }

    const std::shared_ptr<platform::View>& bottomSeparatorView() const { return bottomSeparatorView_; }
    const std::shared_ptr<platform::ImageView>& disclosureIndicator() const { return disclosureIndicator_; }

    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;

private:
    void updateCellStyle();

    float horizontalMargin_ = 0;
    bool useHeaderStyle_ = false;
    std::shared_ptr<platform::View> bottomSeparatorView_;
    std::shared_ptr<platform::ImageView> disclosureIndicator_;
};
