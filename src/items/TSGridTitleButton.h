#pragma once

#include "platform/base/InstalledSlot.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "ui/TSButton.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSFeed;
class TSLabel;

// The tappable section title at the top of a section page: the section's name, or a partner
// publisher's logotype, followed by a small down arrow while the button is enabled. It sizes itself
// to its content within maxWidth and tells its owner how far the title sits from its own centre, so
// that the owner centres the title rather than the whole button. Main thread.
class TSGridTitleButton : public TSButton {
public:
    explicit TSGridTitleButton(const platform::Rect& frame = platform::Rect());
    ~TSGridTitleButton() override;

    // The publisher's logotype for a service (white variant when translucent); the partner layer
    // installs it. Without one only the built-in partner logotypes are known.
    using LogotypeProvider
        = std::function<std::shared_ptr<platform::Image>(const QString& serviceName, bool translucent)>;
    static void setLogotypeProvider(LogotypeProvider provider);

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    float maxWidth() const { return maxWidth_; }
    // Only stored: the owner sizes the button afterwards.
    void setMaxWidth(float width) { maxWidth_ = width; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);

    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;

    QString titleText() const;
    // The logotype image view when the logotype shows, else the title label.
    platform::View* titleView() const;
    // From the title view's centre to the button's centre, along x.
    float titleViewCenterXOffset() const;
    bool showsLogotypeImage() const { return shouldShowLogotypeImage(); }
    const std::shared_ptr<TSLabel>& sectionTitleLabel() const { return sectionTitleLabel_; }
    // The logotype and arrow views; null until first shown.
    platform::View* logotypeImageView() const { return logotypeImageView_.get(); }
    platform::View* downArrowImageView() const { return downArrowImageView_.get(); }

    bool shouldShowDownArrow() const;
    bool shouldShowLogotypeImage() const;
    bool shouldShowTitleLabel() const { return !shouldShowLogotypeImage(); }
    std::shared_ptr<platform::Image> logotypeImage() const;
    platform::Color titleTextColor() const;
    std::shared_ptr<platform::Image> downArrowImage() const;
    // The title in the section-title font; on a phone the size drops from 16 to 14 when the text does
    // not fit the width on one line.
    std::shared_ptr<class TSAttributedText> titleAttributedStringWithinSize(platform::Size size) const;
    platform::Size maximumTextSizeInContainerSize(platform::Size size) const;

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    void tryShowHint();
    // The spoken label is the title text (set at each layout); the hint speaks of the arrow.
    QString accessibilityHint() const;

    static constexpr float kContentLeftInset = 8;
    static constexpr float kContentHorizontalInset = 16;

private:
    platform::Size textSizeWithinSize(platform::Size size) const;
    float titleToDownArrowMargin() const;

    std::shared_ptr<TSFeed> feed_;
    float maxWidth_ = 0;
    bool translucent_ = false;
    std::shared_ptr<TSLabel> sectionTitleLabel_;
    std::shared_ptr<platform::ImageView> logotypeImageView_;
    std::shared_ptr<platform::ImageView> downArrowImageView_;
};
