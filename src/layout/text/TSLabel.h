#pragma once

#include "foundation/TSRootActions.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLineBreaking.h"
#include "platform/base/Action.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/URL.h"
#include "platform/graphics/Path.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TSLabel;
class TSRemoteImage;

// Makes the view that shows an inline remote image (the image pipeline installs it at start); the
// label frames it and keeps it while the image stays in its text.
using TSRemoteImageViewMaker
    = std::function<std::shared_ptr<platform::View>(const std::shared_ptr<const TSRemoteImage>&)>;

// The view that shows laid-out text: an attributed string flowed through one or more columns,
// around an optional path, up to a line limit, ending with an ellipsis when it does not fit, with
// inline images and links that highlight while touched and are reported up the responder chain.
// Its class functions measure text without a view. Main thread.
class TSLabel : public platform::View, public platform::GestureRecognizerDelegate {
public:
    explicit TSLabel(const platform::Rect& frame = platform::Rect());
    ~TSLabel() override;

    static void setRemoteImageViewMaker(TSRemoteImageViewMaker maker);

    // --- measuring ---
    static platform::Size sizeWithAttributedString(const TSAttributedText* string,
        std::shared_ptr<const TSTypesetter> typesetter, platform::Size constrainedSize,
        std::uint32_t maxNumberOfLines, bool useConstantLineHeight,
        const platform::Path* flowAroundPath = nullptr, int* visibleLength = nullptr);
    static platform::Size sizeWithAttributedString(
        const TSAttributedText* string, platform::Size constrainedSize);
    static platform::Size sizeWithText(const QString& text, const std::shared_ptr<const platform::Font>& font,
        float maxWidth, std::uint32_t maxNumberOfLines);
    static platform::Size sizeWithText(const QString& text, const std::shared_ptr<const platform::Font>& font,
        platform::Size constrainedSize);
    // What a label of that width and limit would show, cut and ended with "…".
    static std::shared_ptr<TSAttributedText> attributedStringWithText(const QString& text,
        const std::shared_ptr<const platform::Font>& font, float maxWidth, std::uint32_t maxNumberOfLines);
    static float titleLineHeightMultipleForString(const QString& string);
    static platform::Rect columnRectAtIndex(
        std::uint32_t index, std::uint32_t numberOfColumns, float columnMargin, const platform::Rect& bounds);
    static std::vector<platform::Path> textPathsForBounds(
        const platform::Rect& bounds, std::uint32_t numberOfColumns, float columnMargin);

    // --- text ---
    QString text() const;
    void setText(const QString& text);
    std::optional<platform::Color> textColor() const;
    void setTextColor(const platform::Color& color);
    std::shared_ptr<const platform::Font> font() const;
    void setFont(const std::shared_ptr<const platform::Font>& font);
    float lineHeightMultiple() const;
    void setLineHeightMultiple(float multiple);
    float kern() const;
    void setKern(float kern);
    bool shouldAdjustLineSpacingForCJK() const;
    void setShouldAdjustLineSpacingForCJK(bool on);
    // Right and centre keep their meaning; every other alignment, justified included, becomes left
    // (a justified label is made by setting the alignment on its string).
    void setTextAlignment(TSTextAlignment alignment);

    const std::shared_ptr<TSAttributedText>& attributedString() const { return attributedString_; }
    void setAttributedString(const std::shared_ptr<TSAttributedText>& string);
    const std::shared_ptr<TSAttributedText>& attributedStringCreatingIfNecessary();
    // Call after changing the attributed string in place.
    void attributedStringDidChange();

    // --- layout settings ---
    bool useConstantLineHeight() const { return useConstantLineHeight_; }
    void setUseConstantLineHeight(bool on);
    std::uint32_t maxNumberOfLines() const { return maxNumberOfLines_; }
    void setMaxNumberOfLines(std::uint32_t lines);
    std::uint32_t numberOfColumns() const { return numberOfColumns_; }
    void setNumberOfColumns(std::uint32_t columns);
    float columnMargin() const { return columnMargin_; }
    void setColumnMargin(float margin);
    // Set after sizing the label: every change of size drops it.
    const std::optional<platform::Path>& flowAroundPath() const { return flowAroundPath_; }
    void setFlowAroundPath(const std::optional<platform::Path>& path);
    bool isLightweight() const { return lightweight_; }
    void setLightweight(bool on);
    // A new shadow changes the look: the label draws again.
    void setShadowColor(const std::optional<platform::Color>& color)
    {
        if (shadowColor_ == color)
            return;
        shadowColor_ = color;
        setNeedsDisplay();
    }
    void setShadowOffset(platform::Size offset)
    {
        if (shadowOffset_ == offset)
            return;
        shadowOffset_ = offset;
        setNeedsDisplay();
    }
    void setShouldShowHighlight(bool on) { shouldShowHighlight_ = on; }
    float urlTapOutset() const { return urlTapOutset_; }
    void setUrlTapOutset(float outset) { urlTapOutset_ = outset; }
    void setImageDidAppearBlock(std::function<void()> block) { imageDidAppearBlock_ = std::move(block); }

    // --- layout ---
    platform::Rect columnRectAtIndex(std::uint32_t index) const;
    std::vector<platform::Path> textPaths() const;
    const std::shared_ptr<const TSTypesetter>& typesetter();
    const std::vector<std::shared_ptr<TSTextLine>>& lines();
    const std::vector<TSLineMetrics>& lineMetrics();
    std::uint32_t visibleNumberOfLines() { return std::uint32_t(lines().size()); }
    bool isTruncated();
    platform::Size sizeThatFits(platform::Size size) const override;
    platform::Size sizeThatFits(platform::Size size, std::uint32_t numberOfLines) const;
    void reduceHeightToFit();
    void uncacheCoreTextObjectsIncludingTypesetter(bool includingTypesetter);

    // --- drawing ---
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    bool canDrawDirectly() const override;
    bool drawsDirectlyOnce() const override;
    void drawLines(const std::vector<std::shared_ptr<TSTextLine>>& lines,
        const std::vector<TSLineMetrics>& metrics, platform::GraphicsContext& context);
    platform::Rect rectForRange(
        platform::TextRange range, const TSTextLine& line, const TSLineMetrics& metrics) const;
    // The drawn pieces of links and the whole range of the link each belongs to, from the last draw.
    const std::vector<std::pair<platform::Rect, platform::Range>>& linkRects() const
    {
        return rangesForRects_;
    }
    // The views of inline remote images by their range.
    const std::map<std::pair<int, int>, std::shared_ptr<platform::View>>& imageViewsForRanges() const
    {
        return imageViewsForRanges_;
    }

    // --- touches ---
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    // The link piece under a point: among the pieces whose grown rectangle holds it, the vertically
    // closest one.
    std::optional<std::pair<platform::Rect, platform::Range>> urlRectValueForTapLocation(
        platform::Point point) const;
    std::optional<platform::Range> tappingRange() const { return tappingRange_; }
    std::optional<platform::Rect> tappingRect() const { return tappingRect_; }
    // The link being touched, or an invalid URL.
    platform::URL tappingURL() const;
    void handleTap(platform::GestureRecognizer& recognizer);
    void handleLongPress(platform::GestureRecognizer& recognizer);
    // A tap that the recognizer reported ended at the point.
    void tapAt(platform::Point point);
    void sendTappedURL();
    void sendLongPressedURL();
    void clearInProgressTouchHandling();
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

    QString accessibilityLabel() const;
    // A text with exactly one link reads as that link.
    platform::AccessibilityTraits accessibilityTraits() const override;
    QString shownText() const override { return text(); }
    QString description() const override;

    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;

private:
    void createGestureRecognizersIfNeeded();
    void setTapping(std::optional<platform::Rect> rect, std::optional<platform::Range> range);
    void stringChanged();
    // Whether the shadow set shows: a clear one draws nothing.
    bool hasVisibleShadow() const;
    // Drops the lines; the layouts kept by size stay valid when only the size changed.
    void layoutChanged(bool sizeOnly = false);
    void sizeMayHaveChanged(platform::Size oldSize);
    void computeLines();
    // A layout of the label's text in one column of this size, reused when one made for the same
    // width, limit and line-height rule holds the same lines: measuring and drawing share it.
    const TSLineLayout& singleColumnLayout(float width, float height) const;
    static platform::Size measuredSize(const TSLineLayout& layout, float width, float constrainedHeight);
    void send(const platform::Action<void(TSLabel*, platform::URL, platform::Rect, QString)>& action);

    bool useConstantLineHeight_ = true;
    bool shouldShowHighlight_ = true;
    bool lightweight_ = false;
    bool hasEmptyString_ = false;
    mutable std::shared_ptr<const TSTypesetter> typesetter_;
    std::uint32_t maxNumberOfLines_ = 0;
    std::shared_ptr<TSAttributedText> attributedString_;
    std::optional<platform::Color> shadowColor_;
    float urlTapOutset_ = 12;
    std::function<void()> imageDidAppearBlock_;
    std::uint32_t numberOfColumns_ = 1;
    float columnMargin_ = 0;
    std::optional<platform::Path> flowAroundPath_;
    std::vector<std::pair<platform::Rect, platform::Range>> rangesForRects_;
    std::map<std::pair<int, int>, std::shared_ptr<platform::View>> imageViewsForRanges_;
    std::map<std::pair<int, int>, std::shared_ptr<const TSRemoteImage>> imagesOfViews_;
    std::optional<platform::Rect> tappingRect_;
    std::optional<platform::Range> tappingRange_;
    struct CachedLayout {
        float width = 0;
        float height = 0;
        std::uint32_t maxNumberOfLines = 0;
        bool useConstantLineHeight = true;
        TSLineLayout layout;
    };
    mutable std::optional<CachedLayout> layoutCache_;
    std::optional<std::vector<std::shared_ptr<TSTextLine>>> lines_;
    std::vector<TSLineMetrics> lineMetrics_;
    std::shared_ptr<platform::GestureRecognizer> tapRecognizer_;
    std::shared_ptr<platform::GestureRecognizer> longPressRecognizer_;
    platform::Size shadowOffset_ { 0, 1 };
};
