#pragma once

#include "platform/graphics/Font.h"
#include "ui/TSButton.h"

#include <QtCore/QSet>

// The system's text button: bar buttons, back buttons, buttons of sheets and forms. One style
// chooses its look — 0 flat, 1 translucent, 2 white, 3 and 6 done, 4 back, 5 translucent back,
// 7 action, 8 custom (left alone) — and the bordered flag a stretchable paper background or a bare
// title. It can size itself to the widest of the titles it may show.
class TSPaperButton : public TSButton {
public:
    explicit TSPaperButton(const platform::Rect& frame = platform::Rect());

    static float defaultHeight();
    static float defaultFontSize();
    static bool isTranslucentStyle(std::int32_t style);
    static std::shared_ptr<const platform::Font> textFontForStyle(std::int32_t style, bool bordered);
    static float widthWithTitle(const QString& title, std::int32_t style, bool bordered);

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);
    bool shouldAdjustFontForStyle() const { return shouldAdjustFontForStyle_; }
    void setShouldAdjustFontForStyle(bool on) { shouldAdjustFontForStyle_ = on; }
    float additionalHorizontalMargin() const { return additionalHorizontalMargin_; }
    void setAdditionalHorizontalMargin(float margin) { additionalHorizontalMargin_ = margin; }
    float additionalVerticalMargin() const { return additionalVerticalMargin_; }
    void setAdditionalVerticalMargin(float margin) { additionalVerticalMargin_ = margin; }
    const QSet<QString>& possibleTitles() const { return possibleTitles_; }
    void setPossibleTitles(QSet<QString> titles) { possibleTitles_ = std::move(titles); }
    std::shared_ptr<const platform::Font> titleFont() const;
    void setTitleFont(std::shared_ptr<const platform::Font> font);

    bool isDoneStyle() const { return style_ == 3 || style_ == 6; }
    bool hasImageAndText() const;

    void updateAppearance();
    // How many times the appearance was brought up to date; lets tests see a skipped update.
    int appearanceUpdateCount() const { return appearanceUpdates_; }

    void tintColorDidChange() override;
    platform::Size sizeThatFits(platform::Size size) const override;
    platform::Rect contentRectForBounds(const platform::Rect& bounds) const override;
    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;
    QString description() const override;

private:
    bool isBackStyle() const { return style_ == 4 || style_ == 5; }

    std::int32_t style_ = 0;
    bool bordered_ = false;
    bool shouldAdjustFontForStyle_ = true;
    float additionalHorizontalMargin_ = 0;
    float additionalVerticalMargin_ = 0;
    QSet<QString> possibleTitles_;
    int appearanceUpdates_ = 0;
};
