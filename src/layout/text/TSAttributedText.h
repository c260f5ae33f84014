#pragma once

#include "layout/text/TSTextStorage.h"
#include "model/TSAttributedString.h"
#include "platform/base/Flags.h"
#include "platform/base/Range.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/LineBreakMode.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

class TSRemoteImage;

// The attribute keys beside the model's font and text colour keys. Keys are compared by identity:
// pass these constants (or copies of them), not equal strings built elsewhere.
inline const QString kTSURLAttributeName = QStringLiteral("kTSURLAttributeName");
inline const QString kTSUnderlineAttributeName = QStringLiteral("kTSUnderlineAttributeName");
inline const QString kTSUnderlineColorAttributeName = QStringLiteral("kTSUnderlineColorAttributeName");
inline const QString kTSLineHeightMultipleAttributeName
    = QStringLiteral("kTSLineHeightMultipleAttributeName");
inline const QString kTSKernAttributeName = QStringLiteral("kTSKernAttributeName");
inline const QString kTSImageAttributeName = QStringLiteral("kTSImageAttributeName");

// How the font cascade may mix faces (see applyFont).
enum class TSFontOverride : std::int32_t {
    // Never a Latin face inside CJK text (wins over ChineseWithLatin).
    NoLatinSubstitution = 1,
    // Read as a CJK-preferring reader: any CJK character turns Latin substitution on.
    PreferCJK = 2,
    // Any CJK or emoji at all: the Chinese faces with a Latin face for the rest.
    ChineseWithLatin = 4,
};
using TSFontOverrides = platform::Flags<TSFontOverride>;
TS_DECLARE_FLAGS_OPERATORS(TSFontOverride)

// Alignment as the line breaker reads it.
enum class TSTextAlignment : std::uint8_t { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

// An inline image: a picture drawn as it is, or a remote one shown in an image view.
using TSInlineImage
    = std::variant<std::shared_ptr<const platform::Image>, std::shared_ptr<const TSRemoteImage>>;

struct TSInlineImageEntry {
    TSInlineImage image;
    platform::EdgeInsets edgeInsets; // top 0, left padding, bottom 0, right padding
    std::uint32_t baselineAdjustment = 0; // 0 on the baseline, 1 centred in the line's box
};

// The text engine's attributed string: characters with fonts, colours, kerning and underlines, plus
// what the line breaker reads directly (alignment, line break mode, line-height multiple, the height
// one line needs), a table of links and a table of inline images. Applying a font runs a cascade
// that gives CJK characters, emoji and the rest each a face of their own. A value owned by whoever
// built it; main thread.
class TSAttributedText : public TSAttributedString {
public:
    using Value = std::variant<std::monostate, std::shared_ptr<const platform::Font>, platform::Color,
        QString, double, std::shared_ptr<const platform::Image>, std::shared_ptr<const TSRemoteImage>>;
    using URLsForRanges = std::map<std::pair<int, int>, QString>;
    using ImagesForRanges = std::map<std::pair<int, int>, TSInlineImageEntry>;

    // The platform's system font size: the height of one line before any font is applied.
    static constexpr float kSystemFontSize = 14;

    explicit TSAttributedText(const QString& text = QString());

    static std::shared_ptr<TSAttributedText> attributedStringWithText(const QString& text,
        const std::shared_ptr<const platform::Font>& font = nullptr,
        const std::optional<platform::Color>& color = std::nullopt, TSFontOverrides overridePreference = {});
    static std::shared_ptr<TSAttributedText> attributedStringWithText(const QString& text,
        const URLsForRanges& urlsForRanges, const std::optional<platform::Color>& textColor,
        const std::optional<platform::Color>& linkColor);
    // Server texts with line-break tags and anchors: white space runs become one space, line breaks
    // line feeds, other tags vanish, entities are decoded and anchors become linked text. Only links
    // that may be followed (ts_isAllowedLinkURL) are kept; the others stay plain text.
    static std::shared_ptr<TSAttributedText> attributedStringWithHTMLText(const QString& htmlText,
        const std::optional<platform::Color>& textColor = std::nullopt,
        const std::optional<platform::Color>& linkColor = std::nullopt, bool underlineLinks = false);

    // Installs the makers the model's records use.
    static void install();

    // A copy of the characters and their attributes, with every property at its initial value and
    // both tables empty.
    std::shared_ptr<TSAttributedText> copy() const;

    // --- the model's interface ---
    QString text() const override { return storage_.text(); }
    void beginEditing() override { }
    void endEditing() override { }
    void setValue(const AttributeValue& value, const QString& attribute, platform::Range range) override;
    void setFont(const std::shared_ptr<const platform::Font>& font) override;

    // --- characters ---
    QString string() const { return storage_.text(); }
    // Replaces every character; the new ones take the first old character's attributes. Empties
    // both tables.
    void setString(const QString& string);
    int length() const { return storage_.length(); }
    void appendString(const QString& string, const std::shared_ptr<const platform::Font>& font,
        const std::optional<platform::Color>& color, const QString& urlString = QString(),
        bool underlineLink = false);
    // The other string's characters and attributes; its link and image tables stay behind.
    void appendAttributedString(const TSAttributedText& other);
    void replaceRange(platform::Range range, const TSAttributedText& other);
    // Everything from length on becomes the token; a surrogate pair is never cut in two.
    void truncateToLength(int length, const QString& token);

    // --- attributes ---
    void setValue(const Value& value, const QString& attribute);
    void setValue(const Value& value, const QString& attribute, platform::Range range);
    void setValueForRegex(const Value& value, const QString& attribute, const QString& pattern);
    void setColor(const platform::Color& color);
    void setColor(const platform::Color& color, platform::Range range);
    void setFont(const std::shared_ptr<const platform::Font>& font, platform::Range range);
    void setKern(float kern);
    std::shared_ptr<const platform::Font> font() const;
    std::optional<platform::Color> color() const;
    float kern() const;
    Value valueForAttribute(const QString& attribute) const;
    Value valueAtLocation(
        int location, const QString& attribute, platform::Range* effectiveRange = nullptr) const;

    // --- links ---
    std::vector<platform::Range> urlRanges() const;
    const URLsForRanges& urlsForRanges() const { return urlsForRanges_; }
    // The URL of a link whose range holds the location; null when none does.
    QString urlAtLocation(int location, platform::Range* range = nullptr) const;
    void addURLsForRanges(const URLsForRanges& urls, const std::optional<platform::Color>& linkColor,
        bool underlineLinks = false);
    void hyperlinkAnnotateURLsWithColor(const std::optional<platform::Color>& color, bool underline);

    // --- inline images ---
    void setImage(const TSInlineImage& image, platform::Range range, platform::Size size, float padding,
        std::uint32_t baselineAdjustment);
    void appendImage(
        const TSInlineImage& image, platform::Size size, float padding, std::uint32_t baselineAdjustment);
    int imageCount() const { return int(imagesForRanges_.size()); }
    const ImagesForRanges& imagesForRanges() const { return imagesForRanges_; }
    const TSInlineImageEntry* imageForRange(platform::Range range) const;

    // --- paragraph properties the line breaker reads ---
    TSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TSTextAlignment alignment) { textAlignment_ = alignment; }
    platform::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(platform::LineBreakMode mode) { lineBreakMode_ = mode; }
    TSFontOverrides fontOverridePreference() const { return fontOverridePreference_; }
    void setFontOverridePreference(TSFontOverrides preference) { fontOverridePreference_ = preference; }
    bool shouldAdjustLineSpacingForCJK() const { return shouldAdjustLineSpacingForCJK_; }
    void setShouldAdjustLineSpacingForCJK(bool on) { shouldAdjustLineSpacingForCJK_ = on; }
    float maxSingleLineHeight() const { return maxSingleLineHeight_; }
    void setMaxSingleLineHeight(float height) { maxSingleLineHeight_ = height; }
    float lineHeightMultiple() const { return lineHeightMultiple_; }
    void setLineHeightMultiple(float multiple) { lineHeightMultiple_ = multiple; }
    // ceil(maxSingleLineHeight × lineHeightMultiple).
    float calculatedLineHeight() const;

    // The text with its soft hyphens removed.
    QString accessibilityLabel() const;
    // The text and both tables, for logs.
    QString description() const;

    const TSTextStorage& storage() const { return storage_; }

private:
    void applyFont(const std::shared_ptr<const platform::Font>& font, platform::Range range);
    void emptyTables();

    TSTextStorage storage_;
    URLsForRanges urlsForRanges_;
    ImagesForRanges imagesForRanges_;
    bool shouldAdjustLineSpacingForCJK_ = true;
    TSTextAlignment textAlignment_ = TSTextAlignment::Left;
    platform::LineBreakMode lineBreakMode_ = platform::LineBreakMode::WordWrap;
    TSFontOverrides fontOverridePreference_;
    float maxSingleLineHeight_ = kSystemFontSize;
    float lineHeightMultiple_ = 1.0f;
};
