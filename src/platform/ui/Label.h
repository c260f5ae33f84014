#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/LineBreakMode.h"
#include "platform/ui/View.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <memory>
#include <optional>

namespace platform {

enum class TextAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

// Where shrunk text sits when adjustsFontSizeToFitWidth made it smaller: on the baseline the full
// size would have had, centred on the full size's centre, or at the top of the text rect.
enum class BaselineAdjustment : std::uint8_t { AlignBaselines = 0, AlignCenters = 1, None = 2 };

// A view that shows a short text: lines broken at words up to numberOfLines (0: as many as fit the
// height), the last visible line cut by the line break mode (an ellipsis at the head, middle or
// tail, or clipped), and on one-line labels the font shrunk down to a minimum to fit the width.
// The text block is centred vertically in the bounds. Lines are laid out with the Typesetter and
// drawn with an optional shadow; a highlighted label uses its highlighted colour when it has one.
class Label : public View {
public:
    static std::shared_ptr<Label> create(const Rect& frame = Rect());
    explicit Label(const Rect& frame = Rect());
    ~Label() override;

    static constexpr QChar kEllipsis = QChar(0x2026);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    QString shownText() const override { return text_; }
    // Helvetica 17, as on the platform, unless set.
    std::shared_ptr<const Font> font() const { return font_; }
    void setFont(std::shared_ptr<const Font> font);
    Color textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    std::int32_t numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(std::int32_t lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // Shrinking (one-line labels): the font is made smaller, down to the larger of minimumFontSize
    // and minimumScaleFactor × the font's size, until the text fits the width; text that still does
    // not fit is then cut by the line break mode.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    float minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(float size);
    float minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(float factor);
    BaselineAdjustment baselineAdjustment() const { return baselineAdjustment_; }
    void setBaselineAdjustment(BaselineAdjustment a);

    // No shadow unless a colour is set; the offset defaults to (0, −1).
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);

    // The rect the text occupies for bounds and a line limit (0: no limit), centred vertically,
    // before alignment; overridable to move the text.
    virtual Rect textRectForBounds(const Rect& bounds, std::int32_t numberOfLines) const;
    // Draws the laid-out text into rect (the result of textRectForBounds); overridable.
    virtual void drawTextInRect(GraphicsContext& context, const Rect& rect);

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    bool canDrawDirectly() const override;

    // What the label shows at its current size: the text of each drawn line (truncated lines with
    // their ellipsis) and the font size used. For tests and for callers that align to the text.
    QStringList displayedLines() const;
    float displayedFontSize() const;

    // The fitted lines for a width (points) and line limit (0: none) at a font, with maxHeight
    // limiting how many lines show when the limit is 0. Exposed for measuring.
    struct Layout {
        QStringList lines;
        std::shared_ptr<const Font> font;
        float width = 0; // the widest line
        float height = 0;
        bool shrunk = false;
    };
    Layout layoutFor(float width, float maxHeight, std::int32_t numberOfLines) const;

private:
    void textChanged();
    Layout freshLayoutFor(float width, float maxHeight, std::int32_t numberOfLines) const;
    float measure(const QString& text, const std::shared_ptr<const Font>& font) const;
    QStringList breakLines(const QString& text, const std::shared_ptr<const Font>& font, float width,
        std::int32_t maxLines) const;
    QString truncate(const QString& text, const std::shared_ptr<const Font>& font, float width) const;
    Color currentColor() const;

    // The last layouts asked for (on the main thread): a label is measured and drawn at the same
    // few sizes again and again (each picture of a page draws it), and breaking its lines shapes
    // the text each time. Forgotten on any change of what the layout reads.
    struct KeptLayout {
        float width = 0, maxHeight = 0;
        std::int32_t numberOfLines = 0;
        std::uint32_t registrations = 0;
        Layout layout;
    };
    mutable std::array<std::optional<KeptLayout>, 2> keptLayouts_;

    QString text_;
    std::shared_ptr<const Font> font_;
    Color textColor_ = Color::rgb(0, 0, 0, 1);
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    std::int32_t numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    bool adjustsFontSize_ = false;
    float minimumFontSize_ = 0;
    float minimumScaleFactor_ = 0;
    BaselineAdjustment baselineAdjustment_ = BaselineAdjustment::AlignBaselines;
    std::optional<Color> shadowColor_;
    Size shadowOffset_ { 0, -1 };
};

} // namespace platform
