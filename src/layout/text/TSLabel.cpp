/*
 * Measures, lays out and draws attributed text, and turns touches on its links into actions sent
 * up the responder chain. A change to the text or a layout setting drops the cached results and
 * asks for a redraw, and the lines are laid out again when something next needs them. Drawing also
 * records the rectangles of the visible links and places the views of remote pictures. Hit
 * testing, taps and long presses work from those rectangles, so links respond to touch after a
 * draw, not after a layout alone. The pressed link is held in a rectangle and a range shared by
 * the gesture handlers, the highlight and the sending code.
 */
#include "layout/text/TSLabel.h"
#include "platform/device/ScreenReader.h"

#include "foundation/StringLocalization.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "layout/text/LinkSchemes.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Caps the width used for measuring, so a caller that passes FLT_MAX for "no limit" gets lines
// laid out in a column of 2000.
constexpr float kMaximumMeasuringWidth = 2000;

// The actions are named constants because the same name is used to register a handler in the
// constructor, to aim a recognizer or a delayed call at it, and to cancel that delayed call.
inline constexpr platform::GestureAction kHandleTap { "handleTap:" };
inline constexpr platform::GestureAction kHandleLongPress { "handleLongPress:" };
inline constexpr platform::Action<void()> kSendLongPressedURL { "sendLongPressedURL" };
inline constexpr platform::Action<void()> kClearInProgressTouchHandling { "clearInProgressTouchHandling" };

// One slot shared by every label. As a function-local static it is created on first use, so it
// does not depend on the order in which globals are initialised.
platform::InstalledSlot<TSRemoteImageViewMaker>& remoteImageViewMaker()
{
    static platform::InstalledSlot<TSRemoteImageViewMaker> slot;
    return slot;
}

// Turns a range into a pair, which has the ordering a std::map key needs. The picture views and
// the images they were made for are stored under the same key.
std::pair<int, int> labelRangeKey(platform::Range range)
{
    return { int(range.location), int(range.length) };
}

// Rounds to half points on dense screens and to whole points otherwise: 3.3 becomes 3.5 at scale 2
// (6.6 rounds to 7, halved) and 3 at scale 1.
float roundToScreen(float value)
{
    return platform::DeviceInfo::current()->screenScale() > 1.5f ? std::round(value * 2) / 2
                                                                 : std::round(value);
}

// Two font objects with the same name and point size count as equal, so setting an equivalent font
// does not throw the layout away. A null font equals only another null.
bool sameFont(const std::shared_ptr<const platform::Font>& a, const std::shared_ptr<const platform::Font>& b)
{
    if (a == b)
        return true;
    return a && b && a->fontName() == b->fontName() && a->pointSize() == b->pointSize();
}

} // namespace

TSLabel::TSLabel(const platform::Rect& frame)
    : platform::View(frame)
{
    setContentMode(platform::ViewContentMode::TopLeft);
    setMultipleTouchEnabled(false);
    setIsAccessibilityElement(true);
    handle(kHandleTap, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
    handle(
        kHandleLongPress, [this](platform::GestureRecognizer& recognizer) { handleLongPress(recognizer); });
    handle(kSendLongPressedURL, [this] { sendLongPressedURL(); });
    handle(kClearInProgressTouchHandling, [this] { clearInProgressTouchHandling(); });
}

TSLabel::~TSLabel() = default;

void TSLabel::setRemoteImageViewMaker(TSRemoteImageViewMaker maker)
{
    remoteImageViewMaker().set(std::move(maker));
}

// --- measuring ---------------------------------------------------------------------------------------

platform::Size TSLabel::sizeWithAttributedString(const TSAttributedText* string,
    std::shared_ptr<const TSTypesetter> typesetter, platform::Size constrainedSize,
    std::uint32_t maxNumberOfLines, bool useConstantLineHeight, const platform::Path* flowAroundPath,
    int* visibleLength)
{
    // The capped width serves both for the column and for the final clamp in measuredSize, so the
    // result is never wider than 2000.
    const float width = std::min(constrainedSize.width, kMaximumMeasuringWidth);
    std::optional<TSLineLayout> layout;
    if (!typesetter && !flowAroundPath) {
        // The usual measure, one plain column from the string's own characters: its path is built
        // only when the lines have to be laid out.
        layout = TSLinesForAttributedStringInColumnTypesettingIfNeeded(
            string, [] { return std::shared_ptr<const TSTypesetter>(); }, width, constrainedSize.height,
            maxNumberOfLines, useConstantLineHeight);
    } else {
        const std::vector<platform::Path> paths { platform::Path::rect(
            platform::Rect(0, 0, width, constrainedSize.height)) };
        layout = TSLinesForAttributedString(
            string, std::move(typesetter), paths, flowAroundPath, maxNumberOfLines, useConstantLineHeight);
    }
    if (!layout)
        return {};
    // The visible length is written only when a layout was made. On failure the caller's variable
    // keeps its value, so it should be initialised beforehand.
    if (visibleLength)
        *visibleLength = layout->visibleLength;
    return measuredSize(*layout, width, constrainedSize.height);
}

// The width follows the widest line rather than the column: with a column of 320 and a widest line
// of 100.3 the result is 101. Rounding up leaves room for the last fraction of a glyph, and the
// outer minimum keeps the result within the given limits. With no lines the width is 0.
platform::Size TSLabel::measuredSize(const TSLineLayout& layout, float width, float constrainedHeight)
{
    float widest = 0;
    for (const auto& line : layout.lines)
        widest = std::max(widest, line->width());
    return platform::Size(std::min(width, std::ceil(std::min(layout.size.width, widest))),
        std::min(constrainedHeight, std::ceil(layout.size.height)));
}

// Returns the cached layout when width, line limit, line height mode and height fit, and otherwise
// makes a new one and stores it. Measuring and drawing both come here, so a label measured and
// then given that width is not laid out twice. The reference points into the cache and is valid
// until the cache is replaced or reset, so callers copy what they keep.
const TSLineLayout& TSLabel::singleColumnLayout(float width, float height) const
{
    if (layoutCache_) {
        const CachedLayout& c = *layoutCache_;
        // A layout that ended by its limit or its text holds the same lines in any column tall
        // enough for them; one cut by its height only in a column of that height.
        const bool sameHeight = c.layout.endedByHeight ? c.height == height : c.layout.size.height <= height;
        if (c.width == width && c.maxNumberOfLines == maxNumberOfLines_
            && c.useConstantLineHeight == useConstantLineHeight_ && sameHeight)
            return c.layout;
    }
    // The typesetter is made only for lines that are not known yet, and then kept for the label's
    // later widths.
    auto layout = TSLinesForAttributedStringInColumnTypesettingIfNeeded(
        attributedString_.get(),
        [this]() -> std::shared_ptr<const TSTypesetter> {
            if (!typesetter_ && attributedString_)
                typesetter_ = TSTypesetter::make(attributedString_->storage());
            return typesetter_;
        },
        width, height, maxNumberOfLines_, useConstantLineHeight_);
    // A failed layout is stored as an empty one, so a reference can be returned in every case and
    // callers need no null check.
    layoutCache_ = CachedLayout { width, height, maxNumberOfLines_, useConstantLineHeight_,
        layout ? std::move(*layout) : TSLineLayout {} };
    return layoutCache_->layout;
}

platform::Size TSLabel::sizeWithAttributedString(
    const TSAttributedText* string, platform::Size constrainedSize)
{
    return sizeWithAttributedString(string, nullptr, constrainedSize, 0, true);
}

platform::Size TSLabel::sizeWithText(const QString& text, const std::shared_ptr<const platform::Font>& font,
    float maxWidth, std::uint32_t maxNumberOfLines)
{
    const auto string = TSAttributedText::attributedStringWithText(text, font);
    return sizeWithAttributedString(
        string.get(), nullptr, platform::Size(maxWidth, FLT_MAX), maxNumberOfLines, true);
}

platform::Size TSLabel::sizeWithText(
    const QString& text, const std::shared_ptr<const platform::Font>& font, platform::Size constrainedSize)
{
    const auto string = TSAttributedText::attributedStringWithText(text, font);
    return sizeWithAttributedString(string.get(), constrainedSize);
}

// Measures first to learn how many characters fit in the given width and line count, then cuts the
// string there with an ellipsis. The count starts at 0 because the measuring leaves it untouched
// when no layout can be made.
std::shared_ptr<TSAttributedText> TSLabel::attributedStringWithText(const QString& text,
    const std::shared_ptr<const platform::Font>& font, float maxWidth, std::uint32_t maxNumberOfLines)
{
    auto string = TSAttributedText::attributedStringWithText(text, font);
    int visible = 0;
    sizeWithAttributedString(
        string.get(), nullptr, platform::Size(maxWidth, FLT_MAX), maxNumberOfLines, true, nullptr, &visible);
    string->truncateToLength(visible, QStringLiteral("\u2026"));
    return string;
}

float TSLabel::titleLineHeightMultipleForString(const QString& string)
{
    return ts_containsCJKCharacters(string) ? 0.96f : titleFontLineHeightMultiple();
}

// Splits what is left after the margins evenly and rounds it down. A width of 320 with 2 columns
// and a margin of 10 gives floor(310 / 2) = 155, so column 1 starts at 165 and ends at 320. Widths
// that do not divide evenly leave the remainder at the right edge.
platform::Rect TSLabel::columnRectAtIndex(
    std::uint32_t index, std::uint32_t numberOfColumns, float columnMargin, const platform::Rect& bounds)
{
    // Zero columns must leave before the arithmetic: the unsigned subtraction below would wrap
    // around and the division would be by zero.
    if (numberOfColumns == 0)
        return {};
    const float width = std::floor(
        (bounds.size.width - columnMargin * float(numberOfColumns - 1)) / float(numberOfColumns));
    return platform::Rect((columnMargin + width) * float(index), 0, width, bounds.size.height);
}

// A single column uses the bounds as they are, origin and fractional width included, while several
// columns go through the rounding split. Zero columns give no paths at all.
std::vector<platform::Path> TSLabel::textPathsForBounds(
    const platform::Rect& bounds, std::uint32_t numberOfColumns, float columnMargin)
{
    std::vector<platform::Path> paths;
    if (numberOfColumns == 1)
        paths.push_back(platform::Path::rect(bounds));
    else
        for (std::uint32_t i = 0; i < numberOfColumns; ++i)
            paths.push_back(
                platform::Path::rect(columnRectAtIndex(i, numberOfColumns, columnMargin, bounds)));
    return paths;
}

// --- text ----------------------------------------------------------------------------------------------

const std::shared_ptr<TSAttributedText>& TSLabel::attributedStringCreatingIfNecessary()
{
    if (!attributedString_) {
        // Attributes set before any text stay on this space and pass to the text set later.
        attributedString_ = std::make_shared<TSAttributedText>(QStringLiteral(" "));
        hasEmptyString_ = true;
    }
    return attributedString_;
}

QString TSLabel::text() const
{
    if (hasEmptyString_ || !attributedString_)
        return QStringLiteral("");
    return attributedString_->string();
}

void TSLabel::setText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    if (!hasEmptyString_ && attributedString_ && !text.isEmpty() && attributedString_->string() == text)
        return;
    const auto& string = attributedStringCreatingIfNecessary();
    // Empty text is stored as one space with the flag set, so the string keeps a character that
    // can carry the attributes for the next text.
    if (text.isEmpty()) {
        string->setString(QStringLiteral(" "));
        hasEmptyString_ = true;
    } else {
        string->setString(text);
        hasEmptyString_ = false;
    }
    stringChanged();
}

std::optional<platform::Color> TSLabel::textColor() const
{
    return attributedString_ ? attributedString_->color() : std::nullopt;
}

// While there is no string the current colour is nullopt, which equals no colour, so the first
// call always creates the string and stores the colour.
void TSLabel::setTextColor(const platform::Color& color)
{
    if (textColor() == color)
        return;
    attributedStringCreatingIfNecessary()->setColor(color);
    stringChanged();
}

std::shared_ptr<const platform::Font> TSLabel::font() const
{
    return attributedString_ ? attributedString_->font() : nullptr;
}

void TSLabel::setFont(const std::shared_ptr<const platform::Font>& font)
{
    TS_ASSERT_MAIN_THREAD();
    if (sameFont(this->font(), font))
        return;
    attributedStringCreatingIfNecessary()->setFont(font);
    stringChanged();
}

float TSLabel::lineHeightMultiple() const
{
    return attributedString_ ? attributedString_->lineHeightMultiple() : 1.0f;
}

void TSLabel::setLineHeightMultiple(float multiple)
{
    // Without a string the getter answers 1.0, so setting 1.0 on a fresh label returns here and
    // creates nothing.
    if (lineHeightMultiple() == multiple)
        return;
    attributedStringCreatingIfNecessary()->setValue(
        TSAttributedText::Value(double(multiple)), kTSLineHeightMultipleAttributeName);
    // The multiple lives on the string even when it has no characters to carry it.
    attributedString_->setLineHeightMultiple(multiple);
    stringChanged();
}

float TSLabel::kern() const
{
    return attributedString_ ? attributedString_->kern() : 0;
}

void TSLabel::setKern(float kern)
{
    if (this->kern() == kern)
        return;
    attributedStringCreatingIfNecessary()->setKern(kern);
    stringChanged();
}

bool TSLabel::shouldAdjustLineSpacingForCJK() const
{
    return attributedString_ ? attributedString_->shouldAdjustLineSpacingForCJK() : true;
}

void TSLabel::setShouldAdjustLineSpacingForCJK(bool on)
{
    if (shouldAdjustLineSpacingForCJK() == on)
        return;
    attributedStringCreatingIfNecessary()->setShouldAdjustLineSpacingForCJK(on);
    stringChanged();
}

// Anything other than right or centre is stored as left. There is no comparison with the current
// value, so each call drops the layout, even when the alignment stays the same.
void TSLabel::setTextAlignment(TSTextAlignment alignment)
{
    const TSTextAlignment mapped = alignment == TSTextAlignment::Right || alignment == TSTextAlignment::Center
        ? alignment
        : TSTextAlignment::Left;
    attributedStringCreatingIfNecessary()->setTextAlignment(mapped);
    stringChanged();
}

// The label shares the given object and does not copy it, so later calls such as setText or
// setFont change the caller's string too. The check compares pointers, not contents: after editing
// the same object in place, call attributedStringDidChange() instead. Null is accepted and leaves
// the label without text.
void TSLabel::setAttributedString(const std::shared_ptr<TSAttributedText>& string)
{
    TS_ASSERT_MAIN_THREAD();
    if (string == attributedString_)
        return;
    attributedString_ = string;
    hasEmptyString_ = false;
    stringChanged();
}

void TSLabel::attributedStringDidChange()
{
    stringChanged();
}

// The typesetter is built from the string's characters and attributes, so any change to either
// makes it stale. Settings that affect only the layout call layoutChanged() directly and keep it.
void TSLabel::stringChanged()
{
    typesetter_.reset();
    layoutChanged();
}

// Drops what was derived from the old layout. With sizeOnly the cached layout stays, because
// singleColumnLayout() checks the width and height itself and may still be able to use it. The
// link rectangles go too, so links take no touches until the next draw has recorded them again.
void TSLabel::layoutChanged(bool sizeOnly)
{
    if (!sizeOnly)
        layoutCache_.reset();
    lines_.reset();
    lineMetrics_.clear();
    rangesForRects_.clear();
    setNeedsDisplay();
}

// --- layout settings ---------------------------------------------------------------------------------

void TSLabel::setUseConstantLineHeight(bool on)
{
    if (useConstantLineHeight_ == on)
        return;
    useConstantLineHeight_ = on;
    layoutChanged();
}

void TSLabel::setMaxNumberOfLines(std::uint32_t lines)
{
    if (maxNumberOfLines_ == lines)
        return;
    maxNumberOfLines_ = lines;
    layoutChanged();
}

void TSLabel::setNumberOfColumns(std::uint32_t columns)
{
    if (numberOfColumns_ == columns)
        return;
    numberOfColumns_ = columns;
    layoutChanged();
}

void TSLabel::setColumnMargin(float margin)
{
    if (columnMargin_ == margin)
        return;
    columnMargin_ = margin;
    layoutChanged();
}

// A path with an empty bounding box is treated as no path, which lets the label keep using the
// cached single-column layout. Set the path after the frame, since a change of size removes it.
void TSLabel::setFlowAroundPath(const std::optional<platform::Path>& path)
{
    std::optional<platform::Path> value = path;
    if (value && value->boundingBox().isEmpty())
        value.reset();
    const bool same = (!value && !flowAroundPath_)
        || (value && flowAroundPath_ && value->qPainterPath() == flowAroundPath_->qPainterPath());
    if (same)
        return;
    flowAroundPath_ = std::move(value);
    layoutChanged();
}

void TSLabel::setLightweight(bool on)
{
    lightweight_ = on;
    setNeedsDisplay();
}

void TSLabel::setFrame(const platform::Rect& frame)
{
    // The old size has to be read before the base class stores the new one, otherwise the
    // comparison would find no change and the old lines would stay.
    const platform::Size old = bounds().size;
    platform::View::setFrame(frame);
    sizeMayHaveChanged(old);
}

void TSLabel::setBounds(const platform::Rect& bounds)
{
    const platform::Size old = this->bounds().size;
    platform::View::setBounds(bounds);
    sizeMayHaveChanged(old);
}

// Moving the label without resizing it keeps the lines. A new size drops the flow path, whose
// shape was given for the old bounds, and then the lines.
void TSLabel::sizeMayHaveChanged(platform::Size oldSize)
{
    if (bounds().size == oldSize)
        return;
    flowAroundPath_.reset();
    layoutChanged(true);
}

// --- layout ------------------------------------------------------------------------------------------------

platform::Rect TSLabel::columnRectAtIndex(std::uint32_t index) const
{
    return columnRectAtIndex(index, numberOfColumns_, columnMargin_, bounds());
}

std::vector<platform::Path> TSLabel::textPaths() const
{
    return textPathsForBounds(bounds(), numberOfColumns_, columnMargin_);
}

// Created on first use and kept while the string is unchanged, so a new width or line limit needs
// new lines but no new typesetter.
const std::shared_ptr<const TSTypesetter>& TSLabel::typesetter()
{
    if (!typesetter_ && attributedString_)
        typesetter_ = TSTypesetter::make(attributedString_->storage());
    return typesetter_;
}

// Fills the lines and their metrics together, which keeps them matched by index for drawing. It
// returns at once if they are already there, so accessors can call it freely.
void TSLabel::computeLines()
{
    if (lines_)
        return;
    // The empty list is set before anything can fail. The callers that dereference lines_ then
    // find a value even without a string or a layout, and the work is not repeated until something
    // resets it.
    lines_.emplace();
    lineMetrics_.clear();
    if (!attributedString_)
        return;
    const platform::Rect b = bounds();
    // The cached layout knows a width and a height but no origin, so it serves only a single plain
    // column whose bounds start at zero. Several columns, a flow path or shifted bounds need real
    // paths.
    if (numberOfColumns_ == 1 && !flowAroundPath_ && b.origin.x == 0 && b.origin.y == 0) {
        const TSLineLayout& layout = singleColumnLayout(b.size.width, b.size.height);
        *lines_ = layout.lines;
        lineMetrics_ = layout.metrics;
        return;
    }
    const auto paths = textPaths();
    auto layout = TSLinesForAttributedString(attributedString_.get(), typesetter(), paths,
        flowAroundPath_ ? &*flowAroundPath_ : nullptr, maxNumberOfLines_, useConstantLineHeight_);
    if (!layout)
        return;
    *lines_ = std::move(layout->lines);
    lineMetrics_ = std::move(layout->metrics);
}

const std::vector<std::shared_ptr<TSTextLine>>& TSLabel::lines()
{
    computeLines();
    return *lines_;
}

const std::vector<TSLineMetrics>& TSLabel::lineMetrics()
{
    computeLines();
    return lineMetrics_;
}

// Compares the end of the last line, in positions of the original string, with the string's
// length: 100 characters with a last line ending at 80 means truncated. If no line was laid out
// the answer is false.
bool TSLabel::isTruncated()
{
    const auto& metrics = lineMetrics();
    return attributedString_ && !metrics.empty()
        && metrics.back().originalStringRange.end() < attributedString_->length();
}

platform::Size TSLabel::sizeThatFits(platform::Size size) const
{
    return sizeThatFits(size, maxNumberOfLines_);
}

// A side below 1 means "no limit", so a size of 0 x 0 measures in a column 2000 wide with
// unbounded height. Columns and the flow path play no part in the result.
platform::Size TSLabel::sizeThatFits(platform::Size size, std::uint32_t numberOfLines) const
{
    if (!attributedString_)
        return {};
    const platform::Size constrained(
        size.width < 1 ? FLT_MAX : size.width, size.height < 1 ? FLT_MAX : size.height);
    const float width = std::min(constrained.width, kMaximumMeasuringWidth);
    // The label's own line limit goes through the cache, so the layout can be reused for drawing.
    // Another limit is measured apart and leaves the cache alone, though it still uses the
    // typesetter if there is one.
    if (numberOfLines == maxNumberOfLines_)
        return measuredSize(singleColumnLayout(width, constrained.height), width, constrained.height);
    return sizeWithAttributedString(
        attributedString_.get(), typesetter_, constrained, numberOfLines, useConstantLineHeight_);
}

// Shrinks the frame to the bottom of the lowest line and never enlarges it. All lines are checked
// because with several columns the last line need not be the lowest. Without lines the height
// becomes 0. Shrinking is a change of size, so it also removes the flow path.
void TSLabel::reduceHeightToFit()
{
    float bottom = 0;
    for (const TSLineMetrics& m : lineMetrics())
        bottom = std::max(bottom, m.bounds.maxY());
    platform::Rect f = frame();
    if (bottom < f.size.height) {
        f.size.height = bottom;
        setFrame(f);
    }
}

// Releases the cached layout objects, which are rebuilt on demand. It asks for no redraw and keeps
// the link rectangles, so the text already on screen stays tappable.
void TSLabel::uncacheCoreTextObjectsIncludingTypesetter(bool includingTypesetter)
{
    if (includingTypesetter)
        typesetter_.reset();
    layoutCache_.reset();
    lines_.reset();
    lineMetrics_.clear();
}

// --- drawing -----------------------------------------------------------------------------------------------

void TSLabel::drawRect(platform::GraphicsContext& context, const platform::Rect& rect)
{
    TS_ASSERT_MAIN_THREAD();
    platform::View::drawRect(context, rect);
    if (text().isEmpty() || lightweight_)
        return;
    // Saving and restoring around the text keeps the shadow from spreading to the metrics overlay
    // below or to whatever is drawn into this context afterwards.
    context.save();
    if (shadowColor_)
        context.setShadow(shadowOffset_, 0, *shadowColor_);
    computeLines();
    drawLines(*lines_, lineMetrics_, context);
    context.restore();
    if (TSPreferences::sharedInstance()->shouldShowLabelMetrics()) {
        context.save();
        context.setFillColor(platform::Color::rgb(1, 0, 0, 1));
        if (flowAroundPath_)
            context.fillPath(*flowAroundPath_);
        context.setStrokeColor(platform::Color::rgb(1, 0, 0, 0.3f));
        context.strokeRect(bounds());
        context.restore();
    }
}

bool TSLabel::canDrawDirectly() const
{
    // Plain text is drawn where the label is composed, with no bitmap of its own. Drawing that
    // does more keeps the bitmap, drawn once per change: links (their touch areas are found while
    // drawing), inline pictures (their views are placed while drawing), a shadow (blurred over a
    // buffer as large as what it is drawn into) and the metrics overlay (random colours). A clear
    // shadow draws nothing: that text is plain.
    if (hasVisibleShadow() || TSPreferences::sharedInstance()->shouldShowLabelMetrics())
        return false;
    return !attributedString_
        || (attributedString_->imageCount() == 0 && attributedString_->urlRanges().empty());
}

bool TSLabel::drawsDirectlyOnce() const
{
    // Text under a clear shadow is a title over a picture: large, its glyphs dear to lay again on
    // each picture of a page that is drawn over and over (a page fading, an item opening). Its
    // first picture takes it straight, the ones after it from a bitmap.
    return shadowColor_.has_value();
}

bool TSLabel::hasVisibleShadow() const
{
    return shadowColor_ && shadowColor_->alpha() > 0;
}

// Draws each line and, in the same pass, rebuilds the link rectangles and places the inline
// pictures. Lines and metrics are read in step, so the two lists must come from the same layout.
void TSLabel::drawLines(const std::vector<std::shared_ptr<TSTextLine>>& lines,
    const std::vector<TSLineMetrics>& metrics, platform::GraphicsContext& context)
{
    rangesForRects_.clear();
    // Starts with every existing picture view. Each one still in use is taken off during the pass,
    // and what is left at the end belongs to pictures no longer shown and is removed.
    std::map<std::pair<int, int>, std::shared_ptr<platform::View>> stale = imageViewsForRanges_;
    const TSAttributedText* string = attributedString_.get();
    std::vector<platform::Range> links = string ? string->urlRanges() : std::vector<platform::Range>();
    // The single cursor below moves only forwards through the links, which works only if they are
    // in text order.
    std::sort(links.begin(), links.end(),
        [](platform::Range a, platform::Range b) { return a.location < b.location; });
    size_t cursor = 0;
    const bool debug = TSPreferences::sharedInstance()->shouldShowLabelMetrics();

    for (size_t i = 0; i < lines.size() && i < metrics.size(); ++i) {
        const TSTextLine& line = *lines[i];
        const TSLineMetrics& m = metrics[i];
        line.draw(context, m.origin);

        const platform::Range shown(m.originalStringRange.location, m.originalStringRange.length);
        while (cursor < links.size()) {
            const platform::Range overlap = platform::intersection(shown, links[cursor]);
            if (overlap.length == 0)
                break;
            rangesForRects_.emplace_back(
                rectForRange({ int(overlap.location), int(overlap.length) }, line, m), links[cursor]);
            if (overlap.max() == links[cursor].max())
                ++cursor;
            else
                break;
        }
        // Links that ended before this line (hidden by truncation or a column) do not hold the cursor.
        while (cursor < links.size() && links[cursor].max() <= shown.location)
            ++cursor;

        if (string && string->imageCount() > 0) {
            for (const auto& run : line.glyphRuns()) {
                if (!run.isPlaceholder)
                    continue;
                // A run is positioned in the string its line was set from, which may differ from
                // the label's string, so it is shifted by the difference of the two line starts. A
                // run at 3 in a line that starts at 0 there and at 40 in the label's string lies
                // at 43.
                const int sourceLocation
                    = run.stringRange.location - line.stringRange().location + m.originalStringRange.location;
                const platform::Range range(sourceLocation, run.stringRange.length);
                const TSInlineImageEntry* entry = string->imageForRange(range);
                if (!entry || !platform::intersection(range, shown).length)
                    continue;
                const platform::TextPlaceholder* box
                    = line.typesetter()->typesetter().placeholderAt(run.stringRange.location);
                const float runHeight = box ? box->ascent + box->descent : 0;
                const float x = m.origin.x + std::ceil(line.offsetForIndex(run.stringRange.location))
                    + entry->edgeInsets.left;
                // An adjustment of 1 centres the picture in the line: a line at y 10 with height
                // 20 and a picture of 15 gives 10 + 2.5 = 12.5 at scale 2. Otherwise the bottom of
                // the picture's box rests on the baseline. The edge insets are then taken off
                // inside that box.
                const float y = entry->baselineAdjustment == 1
                    ? std::ceil(m.bounds.origin.y) + roundToScreen((m.bounds.size.height - runHeight) / 2)
                    : std::ceil(m.origin.y) - runHeight;
                const platform::Rect frame(x, y + entry->edgeInsets.top,
                    run.width - (entry->edgeInsets.left + entry->edgeInsets.right),
                    runHeight - (entry->edgeInsets.top + entry->edgeInsets.bottom));
                if (const auto* picture
                    = std::get_if<std::shared_ptr<const platform::Image>>(&entry->image)) {
                    if (*picture)
                        context.drawImage(frame, **picture);
                } else if (const auto* remote
                    = std::get_if<std::shared_ptr<const TSRemoteImage>>(&entry->image)) {
                    const auto k = labelRangeKey(range);
                    // This adds an empty entry when the range has no view yet, which is why the
                    // entry is erased again below if no view could be made. An existing view is
                    // kept between draws unless the range now holds a different image.
                    auto& view = imageViewsForRanges_[k];
                    if (!view || imagesOfViews_[k] != *remote) {
                        if (view)
                            view->removeFromSuperview();
                        const TSRemoteImageViewMaker maker = remoteImageViewMaker().get();
                        view = maker ? maker(*remote) : nullptr;
                        imagesOfViews_[k] = *remote;
                    }
                    if (view) {
                        if (view->superview() != this)
                            addSubview(view);
                        view->setFrame(frame);
                        // Runs on each draw for each remote picture that has a view, not just the
                        // first time, so the block must cope with repeated calls.
                        if (imageDidAppearBlock_)
                            imageDidAppearBlock_();
                    } else {
                        imageViewsForRanges_.erase(k);
                        imagesOfViews_.erase(k);
                    }
                    stale.erase(k);
                }
            }
        }
        if (debug) {
            QRandomGenerator* random = QRandomGenerator::global();
            context.save();
            context.setFillColor(platform::Color::rgb(float(random->generateDouble()),
                float(random->generateDouble()), float(random->generateDouble()), 0.3f));
            context.fillRect(m.bounds);
            context.restore();
        }
    }

    for (const auto& [k, view] : stale) {
        view->removeFromSuperview();
        imageViewsForRanges_.erase(k);
        imagesOfViews_.erase(k);
    }

    if (shouldShowHighlight_ && tappingRange_) {
        platform::Path highlight;
        // Parts are matched by the link's range and not by the touched rectangle, so a link
        // wrapped over two lines is highlighted on both.
        for (const auto& [rect, range] : rangesForRects_)
            if (range == *tappingRange_)
                highlight.addPath(platform::Path::rect(rect.insetBy(-2, -2)));
        if (!highlight.boundingBox().isEmpty()) {
            context.save();
            context.setFillColor(platform::Color::rgb(0, 0, 0, 0.25f));
            context.fillPath(highlight);
            context.restore();
        }
    }
    // Comes last because it looks at the rectangles collected above: a label that shows no links
    // gets no recognizers.
    createGestureRecognizersIfNeeded();
}

// The range is in positions of the label's string, while the line counts in its own. With a line
// starting at 0 in its own string and at 120 in the label's, the shift is -120 and position 125 is
// looked up at 5. The height is that of the whole line.
platform::Rect TSLabel::rectForRange(
    platform::TextRange range, const TSTextLine& line, const TSLineMetrics& metrics) const
{
    const int shift = line.stringRange().location - metrics.originalStringRange.location;
    const float x1 = line.offsetForIndex(range.location + shift);
    const float x2 = line.offsetForIndex(range.end() + shift);
    return platform::Rect(metrics.origin.x + x1, metrics.bounds.origin.y, x2 - x1, metrics.bounds.size.height)
        .integral();
}

void TSLabel::createGestureRecognizersIfNeeded()
{
    if (rangesForRects_.empty())
        return;
    const auto self = sharedFrom(this);
    if (!tapRecognizer_) {
        tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
        tapRecognizer_->addTarget(self, kHandleTap);
        addGestureRecognizer(tapRecognizer_);
    }
    if (!longPressRecognizer_) {
        auto longPress = std::make_shared<platform::LongPressGestureRecognizer>();
        // A short press is enough to begin, so the link lights up almost at once. The real long
        // press is timed separately in handleLongPress().
        longPress->setMinimumPressDuration(0.1);
        longPress->addTarget(self, kHandleLongPress);
        // This shared pointer shares ownership with self but points at the label's delegate base.
        longPress->setDelegate(std::shared_ptr<platform::GestureRecognizerDelegate>(self, this));
        longPressRecognizer_ = std::move(longPress);
        addGestureRecognizer(longPressRecognizer_);
    }
}

// --- touches
// -------------------------------------------------------------------------------------------------

bool TSLabel::pointInside(platform::Point point, const platform::Event* event) const
{
    // A screen reader's touches find the label itself, links or not.
    if (platform::ScreenReader::shared().isRunning())
        return View::pointInside(point, event);
    // Only the links take touches; everything else falls through to the views behind the label.
    for (const auto& [rect, range] : rangesForRects_)
        if (rect.insetBy(-urlTapOutset_, -urlTapOutset_).contains(point))
            return true;
    return false;
}

// Finds the link for a touch, allowing the outset around each rectangle. The widened areas of
// neighbouring lines overlap, so the vertical distance decides: with rectangles at y 0 to 20 and
// 20 to 40 and an outset of 10, a touch at 18 is in both, but the first has distance 0 and wins.
// On a tie the one drawn first is kept.
std::optional<std::pair<platform::Rect, platform::Range>> TSLabel::urlRectValueForTapLocation(
    platform::Point point) const
{
    std::optional<std::pair<platform::Rect, platform::Range>> best;
    float bestDistance = FLT_MAX;
    for (const auto& entry : rangesForRects_) {
        const platform::Rect& rect = entry.first;
        if (!rect.insetBy(-urlTapOutset_, -urlTapOutset_).contains(point))
            continue;
        float distance = 0;
        if (point.y < rect.minY())
            distance = rect.minY() - point.y;
        else if (point.y > rect.maxY())
            distance = point.y - rect.maxY();
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

// The rectangle and range change together, since the highlight and the sent action depend on them.
// The range may be set without a rectangle, as happens for a screen reader's activation.
void TSLabel::setTapping(std::optional<platform::Rect> rect, std::optional<platform::Range> range)
{
    if (tappingRect_ == rect && tappingRange_ == range)
        return;
    tappingRect_ = rect;
    tappingRange_ = range;
    setNeedsDisplay();
}

platform::URL TSLabel::tappingURL() const
{
    if (!tappingRange_ || !attributedString_)
        return {};
    const QString url = attributedString_->urlAtLocation(int(tappingRange_->location));
    return url.isNull() ? platform::URL() : platform::URL(url);
}

void TSLabel::tapAt(platform::Point point)
{
    TS_ASSERT_MAIN_THREAD();
    const auto hit = urlRectValueForTapLocation(point);
    if (!hit)
        return;
    setTapping(hit->first, hit->second);
    sendTappedURL();
}

void TSLabel::handleTap(platform::GestureRecognizer& recognizer)
{
    if (recognizer.state() != platform::GestureRecognizerState::Ended)
        return;
    // Under a screen reader the activation is not at a link's place: a text with a single link
    // follows that one.
    if (platform::ScreenReader::shared().isRunning()) {
        if (attributedString_) {
            const std::vector<platform::Range> links = attributedString_->urlRanges();
            if (links.size() == 1) {
                setTapping(std::nullopt, links.front());
                sendTappedURL();
            }
        }
        return;
    }
    tapAt(recognizer.locationInView(this));
}

platform::AccessibilityTraits TSLabel::accessibilityTraits() const
{
    platform::AccessibilityTraits traits = View::accessibilityTraits();
    // The link trait is given under the same condition as in handleTap(), exactly one link, so
    // what is announced matches what an activation does.
    if (attributedString_ && attributedString_->urlRanges().size() == 1)
        traits.setFlag(platform::AccessibilityTrait::Link);
    return traits;
}

// A press on a link can end in two ways. Released early, it counts as a tap. Held for 0.5 seconds
// after the press began, it is sent as a long press, which clears the rectangle, so the release
// that follows finds nothing to send.
void TSLabel::handleLongPress(platform::GestureRecognizer& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    using State = platform::GestureRecognizerState;
    switch (recognizer.state()) {
    case State::Began: {
        const auto hit = urlRectValueForTapLocation(recognizer.locationInView(this));
        setTapping(
            hit ? std::optional(hit->first) : std::nullopt, hit ? std::optional(hit->second) : std::nullopt);
        // The delayed call holds the label weakly, so a label that goes away during the wait is
        // not kept alive by it.
        ts_afterDelay(weakFrom(this), 0.5, kSendLongPressedURL);
        break;
    }
    case State::Changed: {
        if (!tappingRect_)
            break;
        const auto hit = urlRectValueForTapLocation(recognizer.locationInView(this));
        // The finger must stay on the rectangle where it began. Sliding to another line of the
        // same link also ends the press, because rectangles are compared and not ranges.
        if (!hit || !(hit->first == *tappingRect_)) {
            clearInProgressTouchHandling();
            recognizer.setEnabled(false);
            recognizer.setEnabled(true);
        }
        break;
    }
    case State::Ended:
        if (tappingRect_)
            sendTappedURL();
        else
            clearInProgressTouchHandling();
        break;
    case State::Cancelled:
        clearInProgressTouchHandling();
        break;
    default:
        break;
    }
}

// Looks up the pressed link, checks its scheme and passes it on with its rectangle and text. Past
// the validity check the range and the string are known to exist, since tappingURL() returns an
// empty URL without them. The rectangle may be missing and is then sent as an empty one.
void TSLabel::send(const platform::Action<void(TSLabel*, platform::URL, platform::Rect, QString)>& action)
{
    const platform::URL url = tappingURL();
    if (!url.isValid()) {
        if (tappingRange_)
            TS_ASSERTION_FAILURE(QStringLiteral(
                "Couldn't find URL for tapped location! tappedRange={%1, %2}, attributedString=%3")
                                     .arg(tappingRange_->location)
                                     .arg(tappingRange_->length)
                                     .arg(attributedString_ ? attributedString_->string() : QString()));
        return;
    }
    // Whoever receives the link acts on it, so a link that may not be followed never leaves the label.
    if (!ts_isAllowedLinkURL(url.absoluteString())) {
        TS_LOG_WARNING(QStringLiteral("Not following a link whose scheme may not be followed"));
        return;
    }
    const QString linkText = attributedString_->string().mid(tappingRange_->location, tappingRange_->length);
    ts_onResponderChain(this, action, this, url, tappingRect_.value_or(platform::Rect()), linkText);
}

void TSLabel::sendTappedURL()
{
    // Holding a strong reference keeps the label alive if the receiver of the action drops its
    // last owner, since members are still used afterwards.
    auto self = sharedFrom(this);
    send(kAttributedLabelTappedURL);
    // Without this, a press released just before the 0.5 seconds are over would report the link a
    // second time as a long press.
    ts_cancelDelayed(this, kSendLongPressedURL);
    // The highlight stays a moment, so that the tap is seen.
    ts_afterDelay(weakFrom(this), 0.1, kClearInProgressTouchHandling);
}

void TSLabel::sendLongPressedURL()
{
    auto self = sharedFrom(this);
    ts_cancelDelayed(this, kSendLongPressedURL);
    send(kAttributedLabelLongPressedURL);
    clearInProgressTouchHandling();
}

// Ends the press from any path: the highlight goes and both delayed calls are cancelled, so
// neither can act on a link that is no longer pressed. Calling it with nothing in progress does no
// harm, as setTapping() ignores equal values.
void TSLabel::clearInProgressTouchHandling()
{
    ts_cancelDelayed(this, kClearInProgressTouchHandling);
    setTapping(std::nullopt, std::nullopt);
    ts_cancelDelayed(this, kSendLongPressedURL);
}

// Lets a pan, such as scrolling, go on together with the label's long press, which begins so early
// that it would otherwise compete with it. Other pairs are refused here.
bool TSLabel::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other)
{
    return dynamic_cast<platform::LongPressGestureRecognizer*>(&recognizer)
        && dynamic_cast<platform::PanGestureRecognizer*>(&other);
}

QString TSLabel::accessibilityLabel() const
{
    return attributedString_ ? attributedString_->accessibilityLabel() : QString();
}

QString TSLabel::description() const
{
    QString shown = text();
    if (shown.size() > 20)
        shown = shown.left(21);
    return platform::View::description() + QStringLiteral(" string = \"%1\"").arg(shown);
}
