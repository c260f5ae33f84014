#pragma once

#include "platform/base/ObservationToken.h"
#include "ui/TSButton.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class ImageView;
class Label;
} // namespace platform
class TSSectionManager;

// The two-line button under a content-guide list that names the edition in use ("Edition: …") and
// offers to choose another, with an arrow at its right. It follows edition changes by itself; the
// screen reader reads its second line. Main thread.
class TSContentGuideEditionPickerButton : public TSButton {
public:
    explicit TSContentGuideEditionPickerButton(std::shared_ptr<TSSectionManager> sectionManager = nullptr);
    ~TSContentGuideEditionPickerButton() override;

    static constexpr float kHeight = 68;
    static constexpr float kInset = 12;
    static constexpr float kLineGap = 4;

    QString selectedEditionText() const;
    static QString chooseYourEditionText();
    const std::shared_ptr<platform::Label>& selectedEditionLabel() const { return selectedEditionLabel_; }
    const std::shared_ptr<platform::Label>& chooseEditionLabel() const { return chooseEditionLabel_; }
    const std::shared_ptr<platform::ImageView>& arrowView() const { return arrowView_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSectionManager> sectionManager_;
    std::shared_ptr<platform::Label> selectedEditionLabel_;
    std::shared_ptr<platform::Label> chooseEditionLabel_;
    std::shared_ptr<platform::ImageView> arrowView_;
    platform::ObservationToken editionObservation_;
};
