#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "ui/TSButton.h"

#include <QtCore/QString>

#include <memory>

class TSAttributedText;
class TSLabel;
class TSSectionLink;

// A bordered, upper-case label button that stands for one topic of an item; its owner opens the
// topic's section when it is tapped. Border and text brighten while pressed, and the touch area
// reaches 10 points beyond the frame. Main thread.
class TSTopicButton : public TSButton {
public:
    explicit TSTopicButton(const platform::Rect& frame = platform::Rect());
    ~TSTopicButton() override;

    const std::shared_ptr<TSSectionLink>& topicSectionLink() const { return topicSectionLink_; }
    void setTopicSectionLink(const std::shared_ptr<TSSectionLink>& link);
    void setHighlighted(bool highlighted) override;

    static float borderWidth() { return 1; }
    platform::Color borderColor() const;
    QString text() const;
    static std::shared_ptr<const platform::Font> textFont();
    platform::Color textColor() const;
    // Built on first use and kept until the link or the highlight changes.
    const std::shared_ptr<TSAttributedText>& textAttributedString();
    static platform::EdgeInsets textInsets() { return platform::EdgeInsets(6, 8, 6, 8); }
    const std::shared_ptr<TSLabel>& textLabel() const { return textLabel_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<TSSectionLink> topicSectionLink_;
    std::shared_ptr<TSLabel> textLabel_;
    std::shared_ptr<TSAttributedText> textAttributedString_;
};
