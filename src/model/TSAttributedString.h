#pragma once

#include "platform/base/Range.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <variant>

// The attribute keys records set; each constant equals its own name.
inline const QString kTSFontAttributeName = QStringLiteral("kTSFontAttributeName");
inline const QString kTSTextColorAttributeName = QStringLiteral("kTSTextColorAttributeName");

// Text ranges (location, length in UTF-16 units) with the URL each one links to; the same type as
// the item record's URLsForRanges.
using TSURLsForRanges = std::map<std::pair<qsizetype, qsizetype>, QString>;

// What records need of the text engine's attributed string: a text with attributes (fonts,
// colours, links) over ranges of UTF-16 units. The text engine sits above the model, so it installs
// its implementation at start-up; until then (and in tests without a fake) no attributed string
// can be made and the makers answer null.
class TSAttributedString {
public:
    using AttributeValue = std::variant<std::shared_ptr<const platform::Font>, platform::Color, QString>;

    virtual ~TSAttributedString();

    virtual QString text() const = 0;
    // Bracket a batch of attribute changes.
    virtual void beginEditing() = 0;
    virtual void endEditing() = 0;
    // Sets the attribute over a range inside the text; a font value also picks fallback fonts for
    // the characters it cannot draw.
    virtual void setValue(const AttributeValue& value, const QString& attribute, platform::Range range) = 0;
    // The font over the whole text.
    virtual void setFont(const std::shared_ptr<const platform::Font>& font) = 0;

    struct Factory {
        // The text (may be empty) without attributes.
        std::function<std::shared_ptr<TSAttributedString>(const QString& text)> withText;
        // Line-break tags become line feeds, anchors with an href links in the link colour, other
        // tags are dropped, the rest is in the text colour.
        std::function<std::shared_ptr<TSAttributedString>(
            const QString& htmlText, const platform::Color& textColor, const platform::Color& linkColor)>
            withHTMLText;
        // The plain text in the text colour, with the ranges as links in the link colour.
        std::function<std::shared_ptr<TSAttributedString>(const QString& text,
            const TSURLsForRanges& urlsForRanges, const platform::Color& textColor,
            const platform::Color& linkColor)>
            withTextAndURLs;
    };
    // Installed once at start-up by the text engine; an empty factory removes it.
    static void setFactory(Factory factory);

    static std::shared_ptr<TSAttributedString> attributedStringWithText(const QString& text);
    static std::shared_ptr<TSAttributedString> attributedStringWithHTMLText(
        const QString& htmlText, const platform::Color& textColor, const platform::Color& linkColor);
    static std::shared_ptr<TSAttributedString> attributedStringWithText(const QString& text,
        const TSURLsForRanges& urlsForRanges, const platform::Color& textColor,
        const platform::Color& linkColor);
};
