/*
 * Builds and edits styled text: characters with per-run attributes in storage_, beside two tables
 * that tie ranges of the text to link URLs and inline images. The static makers take plain text,
 * text with a link map, or HTML, and lead into setValue, which checks the range and passes the
 * value to the run attributes, the link table, setImage or applyFont. applyFont splits the range
 * by kind of character, gives the runs faces from a shared cache and updates the height one line
 * needs. The tables hold positions, so edits that replace or cut text empty them, while appending
 * keeps them. Set the override preference and the CJK spacing flag before the font: applyFont
 * reads them at once and nothing runs it again later.
 */
#include "layout/text/TSAttributedText.h"

#include "foundation/LocaleUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/StringUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/LinkSchemes.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Logger.h"
#include "platform/base/Text.h"

#include <QtCore/QHash>
#include <QtCore/QPair>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Keys are the constants themselves: a string equal to a key but made elsewhere is no key.
bool isKey(const QString& attribute, const QString& key)
{
    // QString copies share one buffer, so a copy of a constant still matches by address. A copy
    // that has been modified, and so detached, no longer does.
    return attribute.constData() == key.constData();
}

QString rangeText(platform::Range range)
{
    return QStringLiteral("{%1, %2}").arg(range.location).arg(range.length);
}

// Key of both tables. Location comes first, so the maps run in text order, and a lookup finds an
// entry only by exactly the same location and length.
std::pair<int, int> key(platform::Range range)
{
    return { int(range.location), int(range.length) };
}

platform::TextRange textRange(platform::Range range)
{
    return { int(range.location), int(range.length) };
}

// Latin is the catch-all for whatever neither test in applyFont claims, so digits or Cyrillic
// letters belong to it too.
enum class CharacterClass { Latin, CJK, Emoji };

// The faces of the cascade, made once per name and size: a font kept alive keeps its shaped glyphs
// cached, and equal runs share one font object, so that they merge.
std::shared_ptr<const platform::Font> cascadeFont(const QString& name, float size)
{
    // The lock covers lookup, creation and insertion together, so two threads asking for the same
    // face can't end up with two objects. Entries are never removed.
    static std::mutex mutex;
    static QHash<QPair<QString, float>, std::shared_ptr<const platform::Font>> fonts;
    std::lock_guard lock(mutex);
    const QPair<QString, float> key(name, size);
    const auto it = fonts.constFind(key);
    if (it != fonts.constEnd())
        return *it;
    // Whatever comes back is stored, a null included, so a name that yields no font isn't tried
    // again at that size.
    auto font = platform::Font::withName(name, size);
    fonts.insert(key, font);
    return font;
}

// Sets the font over a stretch of the storage; a missing font changes nothing.
void applyFontToStorage(
    TSTextStorage& storage, const std::shared_ptr<const platform::Font>& font, int location, int length)
{
    if (!font) {
        TS_LOG_ERROR(
            QStringLiteral("Tried to call ApplyUIFontToAttributedString with a nil font, string is %1")
                .arg(storage.text()));
        return;
    }
    // Just the font member is written; colour, kerning, underline and placeholder of the runs stay
    // as they were.
    storage.modify({ location, length }, [&](TSTextRunAttributes& a) { a.font = font; });
}

} // namespace

TSAttributedText::TSAttributedText(const QString& text)
    : storage_(text)
{
}

std::shared_ptr<TSAttributedText> TSAttributedText::attributedStringWithText(const QString& text,
    const std::shared_ptr<const platform::Font>& font, const std::optional<platform::Color>& color,
    TSFontOverrides overridePreference)
{
    auto string = std::make_shared<TSAttributedText>(text);
    // Must come before setFont, whose cascade reads the preference while it runs; set afterwards
    // it would have no effect on these characters.
    string->fontOverridePreference_ = overridePreference;
    if (font)
        string->setFont(font);
    if (color)
        string->setColor(*color);
    return string;
}

std::shared_ptr<TSAttributedText> TSAttributedText::attributedStringWithText(const QString& text,
    const URLsForRanges& urlsForRanges, const std::optional<platform::Color>& textColor,
    const std::optional<platform::Color>& linkColor)
{
    auto string = std::make_shared<TSAttributedText>(text);
    if (textColor)
        string->setColor(*textColor);
    // Links come after the text colour, so that the link colour overwrites it on their ranges.
    // Without a link colour they keep the text colour.
    string->addURLsForRanges(urlsForRanges, linkColor);
    return string;
}

std::shared_ptr<TSAttributedText> TSAttributedText::attributedStringWithHTMLText(const QString& htmlText,
    const std::optional<platform::Color>& textColor, const std::optional<platform::Color>& linkColor,
    bool underlineLinks)
{
    static const platform::RegularExpression whiteSpace(QStringLiteral("\\s+"));
    static const platform::RegularExpression lineBreak(QStringLiteral("(?i)<br\\s*\\/?>"));
    // Spares anchors, which the loop below still needs. The slash is excluded along with the
    // letter a because the leading slash is optional: otherwise a closing anchor could match with
    // its slash taken as the tag's first character.
    static const platform::RegularExpression otherTag(QStringLiteral("(?i)<\\/?[^a\\/][^>]*>"));
    static const platform::RegularExpression anchor(
        QStringLiteral("(?i)<a[^>]*href=\"([^\"]*)\"[^>]*>([^<]*)<\\/a>"));

    // Runs before the line-break tags are replaced: line feeds in the source become spaces here,
    // while those made from tags stay.
    QString text = whiteSpace.replacingMatches(htmlText, QStringLiteral(" "));
    bool mayHaveLinks = false;
    if (text.contains(u'<')) {
        text = lineBreak.replacingMatches(text, QStringLiteral("\n"));
        text = otherTag.replacingMatches(text, QString());
        mayHaveLinks = true;
    }
    // Comes after the tags are stripped, so an escaped angle bracket turns into visible text and
    // isn't swallowed as part of a tag.
    unescapeHTMLEntities(text);

    // Links by range, kept in step with the text as later anchors are replaced: an anchor can
    // enclose text that an earlier replacement made, and a range must never point past the text.
    std::vector<std::pair<platform::Range, QString>> links;
    // One anchor is replaced by its own text per pass, which shortens the text, so the loop ends.
    // The anchor's text may not contain an opening bracket, so of two nested anchors the inner one
    // matches first and the outer one on a later pass.
    while (mayHaveLinks) {
        const auto match = anchor.firstMatch(text);
        if (!match)
            break;
        const platform::Range whole = match->range();
        const platform::Range inner = match->rangeAt(2);
        const QString href = match->captured(text, 1);
        const QString linkText = match->captured(text, 2);
        // Zero or less: minus the length of the two tags. Links behind the anchor move by this
        // much.
        const qsizetype delta = linkText.size() - whole.length;
        std::vector<std::pair<platform::Range, QString>> kept;
        // Say the opening tag has 12 units and the closing one 4. A link before the anchor stays,
        // one behind it moves from 40 to 24, and one inside the anchor's text moves from 20 to 8,
        // as just the opening tag precedes it. A range that touches the tags themselves fits none
        // of the cases and is dropped.
        for (auto& [range, url] : links) {
            if (range.max() <= whole.location)
                kept.emplace_back(range, url);
            else if (range.location >= whole.max())
                kept.emplace_back(platform::Range(range.location + delta, range.length), url);
            else if (inner.contains(range))
                kept.emplace_back(
                    platform::Range(range.location - (inner.location - whole.location), range.length), url);
        }
        links = std::move(kept);
        // The tags go whether or not the link is accepted, so a refused address leaves its words
        // behind as plain text. href and linkText were captured before this, as the match's
        // positions refer to the old text.
        text.replace(whole.location, whole.length, linkText);
        if (href.isEmpty() || !ts_isAllowedLinkURL(href))
            continue;
        // Links met before inside this one were nested in it: they keep their text, and this link
        // takes what lies between them, so no two ranges overlap.
        const platform::Range outer(whole.location, linkText.size());
        // With "foo bar baz" as the outer link and "bar" already linked at {4, 3}, the outer
        // address gets {0, 4} and {7, 4}, and "bar" keeps its own.
        std::vector<platform::Range> nested;
        for (const auto& [range, url] : links)
            if (outer.contains(range))
                nested.push_back(range);
        // links is in the order of discovery, but the walk over the gaps below needs ascending
        // positions.
        std::sort(nested.begin(), nested.end(),
            [](const platform::Range& a, const platform::Range& b) { return a.location < b.location; });
        qsizetype from = outer.location;
        for (const platform::Range& range : nested) {
            if (range.location > from)
                links.emplace_back(platform::Range(from, range.location - from), href);
            from = std::max<qsizetype>(from, range.max());
        }
        if (outer.max() > from)
            links.emplace_back(platform::Range(from, outer.max() - from), href);
    }

    auto string = std::make_shared<TSAttributedText>(text);
    if (textColor)
        string->setColor(*textColor);
    URLsForRanges urls;
    for (const auto& [range, url] : links)
        if (range.length > 0)
            urls[key(range)] = url;
    string->addURLsForRanges(urls, linkColor, underlineLinks);
    return string;
}

void TSAttributedText::install()
{
    // The makers return the base type, so a caller can build strings through the factory without
    // naming this class. The HTML maker leaves underlining at its default, off.
    TSAttributedString::Factory factory;
    factory.withText = [](const QString& text) -> std::shared_ptr<TSAttributedString> {
        return std::make_shared<TSAttributedText>(text);
    };
    factory.withHTMLText = [](const QString& html, const platform::Color& textColor,
                               const platform::Color& linkColor) -> std::shared_ptr<TSAttributedString> {
        return attributedStringWithHTMLText(html, textColor, linkColor);
    };
    factory.withTextAndURLs
        = [](const QString& text, const TSURLsForRanges& urls, const platform::Color& textColor,
              const platform::Color& linkColor) -> std::shared_ptr<TSAttributedString> {
        URLsForRanges converted;
        for (const auto& [range, url] : urls)
            converted[{ int(range.first), int(range.second) }] = url;
        return attributedStringWithText(text, converted, textColor, linkColor);
    };
    TSAttributedString::setFactory(std::move(factory));
}

std::shared_ptr<TSAttributedText> TSAttributedText::copy() const
{
    // Starts from a fresh object and takes over the storage alone. Placeholder boxes are run
    // attributes and so come along, although the image table doesn't; the override preference
    // falls back to none, which matters if a font is set on the copy.
    auto other = std::make_shared<TSAttributedText>();
    other->storage_ = storage_;
    return other;
}

void TSAttributedText::setValue(const AttributeValue& value, const QString& attribute, platform::Range range)
{
    // Wraps the held alternative as a Value, so the model's interface and this class's own share
    // one dispatcher. An alternative that Value can't be made from fails to compile.
    std::visit([&](const auto& v) { setValue(Value(v), attribute, range); }, value);
}

void TSAttributedText::setFont(const std::shared_ptr<const platform::Font>& font)
{
    // Covers the whole string, which lets applyFont start the line height afresh. On an empty
    // string nothing is stored: the font isn't remembered for text added later, and the line
    // height stays at its initial 14.
    setValue(Value(font), kTSFontAttributeName);
}

void TSAttributedText::emptyTables()
{
    urlsForRanges_.clear();
    imagesForRanges_.clear();
}

void TSAttributedText::setString(const QString& string)
{
    // A null string is passed on as an empty one. Line height, alignment and the other properties
    // stay as they were.
    storage_.replace({ 0, storage_.length() }, string.isNull() ? QStringLiteral("") : string);
    emptyTables();
}

void TSAttributedText::appendString(const QString& string, const std::shared_ptr<const platform::Font>& font,
    const std::optional<platform::Color>& color, const QString& urlString, bool underlineLink)
{
    if (string.isEmpty())
        return;
    // Taken before appending: it is where the new characters, and so their link, will begin.
    const int start = length();
    // The piece gets its font in a string of its own, so the cascade judges these characters alone
    // and with no overrides. Its line height then joins this string's through
    // appendAttributedString.
    const auto appended = attributedStringWithText(string, font, color);
    appendAttributedString(*appended);
    // Null means no link. An empty but non-null string is still entered in the table.
    if (!urlString.isNull()) {
        const platform::Range range(start, string.size());
        setValue(Value(urlString), kTSURLAttributeName, range);
        if (underlineLink)
            setValue(Value(1.0), kTSUnderlineAttributeName, range);
    }
}

void TSAttributedText::appendAttributedString(const TSAttributedText& other)
{
    // Text added at the end shifts nothing, so this string's own links and images stay valid and
    // the tables aren't emptied. The line height can only grow here.
    storage_.append(other.storage_);
    maxSingleLineHeight_ = std::max(maxSingleLineHeight_, other.maxSingleLineHeight_);
}

void TSAttributedText::replaceRange(platform::Range range, const TSAttributedText& other)
{
    if (!range.isWithin(length())) {
        TS_LOG_ERROR(
            QStringLiteral("Invalid range specified %1 for string %2").arg(rangeText(range), text()));
        return;
    }
    // Both tables are emptied, even of links and images that lie before the replaced range; a
    // caller that wants them must set them again.
    storage_.replace(textRange(range), other.storage_);
    emptyTables();
}

void TSAttributedText::truncateToLength(int newLength, const QString& token)
{
    if (newLength < 0 || length() <= newLength)
        return;
    // Cutting between the halves of a surrogate pair would leave half a character behind.
    if (newLength > 0 && QChar::isHighSurrogate(storage_.text()[newLength - 1].unicode())
        && QChar::isLowSurrogate(storage_.text()[newLength].unicode()))
        --newLength;
    // The token isn't counted in newLength: "abcdef" cut to 3 with a one-unit token has 4 units.
    // If the cut fell inside a surrogate pair, one unit fewer of the old text remains.
    storage_.replace({ newLength, length() - newLength }, token);
    emptyTables();
}

void TSAttributedText::setValue(const Value& value, const QString& attribute)
{
    setValue(value, attribute, platform::Range(0, length()));
}

void TSAttributedText::setValue(const Value& value, const QString& attribute, platform::Range range)
{
    // An empty range is ignored silently and before the bounds check, so setting a value on an
    // empty string logs nothing.
    if (range.length == 0)
        return;
    if (!range.isWithin(length())) {
        TS_LOG_ERROR(
            QStringLiteral("Invalid range specified %1 for string %2").arg(rangeText(range), text()));
        return;
    }
    const platform::TextRange r = textRange(range);
    // A value whose type doesn't fit the key, a null font and an unknown key are ignored without a
    // log. Nothing here clears an attribute: an empty Value matches no branch.
    if (isKey(attribute, kTSFontAttributeName)) {
        if (const auto* font = std::get_if<std::shared_ptr<const platform::Font>>(&value); font && *font)
            applyFont(*font, range);
    } else if (isKey(attribute, kTSTextColorAttributeName)) {
        if (const auto* color = std::get_if<platform::Color>(&value))
            storage_.modify(r, [&](TSTextRunAttributes& a) { a.color = *color; });
    } else if (isKey(attribute, kTSUnderlineColorAttributeName)) {
        if (const auto* color = std::get_if<platform::Color>(&value))
            storage_.modify(r, [&](TSTextRunAttributes& a) { a.underlineColor = *color; });
    } else if (isKey(attribute, kTSURLAttributeName)) {
        // Links live in the table, not in the runs. Setting the same range again replaces the URL,
        // while an overlapping range is added beside the old one.
        if (const auto* url = std::get_if<QString>(&value))
            urlsForRanges_[key(range)] = *url;
    } else if (isKey(attribute, kTSUnderlineAttributeName)) {
        if (const auto* number = std::get_if<double>(&value))
            storage_.modify(r, [&](TSTextRunAttributes& a) { a.underlineStyle = int(*number); });
    } else if (isKey(attribute, kTSKernAttributeName)) {
        if (const auto* number = std::get_if<double>(&value))
            storage_.modify(r, [&](TSTextRunAttributes& a) { a.kern = float(*number); });
    } else if (isKey(attribute, kTSLineHeightMultipleAttributeName)) {
        // One multiple serves the whole string; the range is checked but otherwise ignored. As an
        // empty string returns earlier, setLineHeightMultiple is the way to set it there.
        if (const auto* number = std::get_if<double>(&value))
            lineHeightMultiple_ = float(*number);
    } else if (isKey(attribute, kTSImageAttributeName)) {
        // No size is given, so setImage falls back on the image's own.
        if (const auto* image = std::get_if<std::shared_ptr<const platform::Image>>(&value); image && *image)
            setImage(*image, range, {}, 0, 0);
        else if (const auto* remote = std::get_if<std::shared_ptr<const TSRemoteImage>>(&value);
                 remote && *remote)
            setImage(*remote, range, {}, 0, 0);
    }
}

void TSAttributedText::setValueForRegex(const Value& value, const QString& attribute, const QString& pattern)
{
    const platform::RegularExpression expression(pattern);
    // Setting values changes no characters, so positions found in this copy stay right throughout
    // the loop.
    const QString characters = text();
    qsizetype from = 0;
    while (from < characters.size()) {
        const auto match = expression.firstMatch(characters, platform::Range(from, characters.size() - from));
        if (!match)
            break;
        const platform::Range found = match->range();
        setValue(value, attribute, found);
        // An empty match moves on by one unit, so that the search always ends.
        from = found.length > 0 ? found.max() : found.max() + 1;
    }
}

void TSAttributedText::setColor(const platform::Color& color)
{
    setValue(Value(color), kTSTextColorAttributeName);
}

void TSAttributedText::setColor(const platform::Color& color, platform::Range range)
{
    setValue(Value(color), kTSTextColorAttributeName, range);
}

void TSAttributedText::setFont(const std::shared_ptr<const platform::Font>& font, platform::Range range)
{
    setValue(Value(font), kTSFontAttributeName, range);
}

void TSAttributedText::setKern(float kern)
{
    setValue(Value(double(kern)), kTSKernAttributeName);
}

std::shared_ptr<const platform::Font> TSAttributedText::font() const
{
    // Answers for the first character alone. After a cascade over text that begins with a CJK
    // character, this is the CJK face, not the font that was passed to setFont.
    const Value v = valueForAttribute(kTSFontAttributeName);
    const auto* font = std::get_if<std::shared_ptr<const platform::Font>>(&v);
    return font ? *font : nullptr;
}

std::optional<platform::Color> TSAttributedText::color() const
{
    const Value v = valueForAttribute(kTSTextColorAttributeName);
    const auto* color = std::get_if<platform::Color>(&v);
    return color ? std::optional(*color) : std::nullopt;
}

float TSAttributedText::kern() const
{
    const Value v = valueForAttribute(kTSKernAttributeName);
    const auto* kern = std::get_if<double>(&v);
    return kern ? float(*kern) : 0;
}

TSAttributedText::Value TSAttributedText::valueForAttribute(const QString& attribute) const
{
    // An empty string has no location 0; asking valueAtLocation for it would report an assertion
    // failure instead of quietly giving no value.
    return length() > 0 ? valueAtLocation(0, attribute) : Value();
}

TSAttributedText::Value TSAttributedText::valueAtLocation(
    int location, const QString& attribute, platform::Range* effectiveRange) const
{
    if (location < 0 || location >= length()) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("Attempting to get value at location %1 for attribute %2 in string %3")
                .arg(location)
                .arg(attribute, text()));
        return {};
    }
    platform::TextRange run;
    const TSTextRunAttributes& a = storage_.attributesAt(location, &run);
    // Called only where a value is found, so on an empty result the caller's range keeps what it
    // held before.
    const auto out = [&](platform::Range r) {
        if (effectiveRange)
            *effectiveRange = r;
    };
    if (isKey(attribute, kTSFontAttributeName)) {
        if (!a.font)
            return {};
        out({ run.location, run.length });
        return a.font;
    }
    if (isKey(attribute, kTSTextColorAttributeName)) {
        if (!a.color)
            return {};
        out({ run.location, run.length });
        return *a.color;
    }
    // The range given back is that of the whole link, which may span several runs; for font,
    // colour and kerning it is the run's.
    if (isKey(attribute, kTSURLAttributeName)) {
        platform::Range range;
        const QString url = urlAtLocation(location, &range);
        if (url.isNull())
            return {};
        out(range);
        return url;
    }
    if (isKey(attribute, kTSKernAttributeName)) {
        if (!a.kern)
            return {};
        out({ run.location, run.length });
        return double(*a.kern);
    }
    if (isKey(attribute, kTSImageAttributeName)) {
        // Images are looked up by exact range, so this finds those set over a single character, as
        // appendImage does. One set over a longer range isn't seen here.
        const TSInlineImageEntry* entry = imageForRange(platform::Range(location, 1));
        if (!entry)
            return {};
        out(platform::Range(location, 1));
        return std::visit([](const auto& image) { return Value(image); }, entry->image);
    }
    // Other keys, those for underlines and the line-height multiple included, read as no value.
    return {};
}

std::vector<platform::Range> TSAttributedText::urlRanges() const
{
    std::vector<platform::Range> out;
    for (const auto& [range, url] : urlsForRanges_)
        out.emplace_back(range.first, range.second);
    return out;
}

QString TSAttributedText::urlAtLocation(int location, platform::Range* range) const
{
    // Ranges are half open: {4, 3} holds 4 to 6. Where links overlap, the one that starts first
    // wins, and of two with the same start the shorter: with {0, 10} and {3, 2}, location 4 gives
    // the first.
    for (const auto& [r, url] : urlsForRanges_) {
        if (location >= r.first && location < r.first + r.second) {
            if (range)
                *range = platform::Range(r.first, r.second);
            return url;
        }
    }
    return {};
}

void TSAttributedText::addURLsForRanges(
    const URLsForRanges& urls, const std::optional<platform::Color>& linkColor, bool underlineLinks)
{
    for (const auto& [r, url] : urls) {
        const platform::Range range(r.first, r.second);
        // A range past the end is logged and skipped by setValue, and the remaining links are
        // still added.
        setValue(Value(url), kTSURLAttributeName, range);
        if (linkColor)
            setValue(Value(*linkColor), kTSTextColorAttributeName, range);
        if (underlineLinks)
            setValue(Value(1.0), kTSUnderlineAttributeName, range);
    }
}

void TSAttributedText::hyperlinkAnnotateURLsWithColor(
    const std::optional<platform::Color>& color, bool underline)
{
    // Web addresses with a scheme or starting "www."; closing punctuation stays outside the link.
    static const platform::RegularExpression detector(
        QStringLiteral("(?i)\\b(?:https?://|www\\.)[^\\s<>\"]*[^\\s<>\".,;:!?)\\]}'’”]"));
    // The matches below refer to this copy, and annotating changes no characters, so their ranges
    // stay valid. The pattern gives back characters until the last one isn't closing punctuation:
    // a bracket and a full stop after an address both stay outside.
    const QString characters = text();
    for (const auto& match : detector.matches(characters)) {
        QString url = match.captured(characters);
        // The scheme is added to the stored URL alone. The range still covers the address as
        // written, so it can be shorter than the URL.
        if (url.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            url.prepend(QStringLiteral("http://"));
        const platform::Range range = match.range();
        setValue(Value(url), kTSURLAttributeName, range);
        if (color)
            setValue(Value(*color), kTSTextColorAttributeName, range);
        if (underline)
            setValue(Value(1.0), kTSUnderlineAttributeName, range);
    }
}

void TSAttributedText::setImage(const TSInlineImage& image, platform::Range range, platform::Size size,
    float padding, std::uint32_t baselineAdjustment)
{
    // Unlike setValue, an empty range is an error here, since an image needs a character to stand
    // on.
    if (range.length == 0 || !range.isWithin(length())) {
        TS_LOG_ERROR(
            QStringLiteral("Invalid range specified %1 for string %2").arg(rangeText(range), text()));
        return;
    }
    // The image's own size is used only if both sides are 0; a size with just one of them 0 is
    // taken as given.
    if (size.width == 0 && size.height == 0) {
        if (const auto* picture = std::get_if<std::shared_ptr<const platform::Image>>(&image);
            picture && *picture)
            size = (*picture)->size();
        else if (const auto* remote = std::get_if<std::shared_ptr<const TSRemoteImage>>(&image);
                 remote && *remote)
            size = (*remote)->originalSize();
    }
    const QString& characters = storage_.text();
    // An image at the start of the text or after a line feed gets no left padding, so it sits
    // flush with the edge. Lines that begin through wrapping aren't known here and keep it.
    const bool startsLine = range.location == 0 || characters[range.location - 1] == u'\n';
    const float leftPadding = startsLine ? 0 : padding;
    imagesForRanges_[key(range)]
        = TSInlineImageEntry { image, platform::EdgeInsets(0, leftPadding, 0, padding), baselineAdjustment };
    // The width must include the same paddings as the entry's insets, or the room left in the line
    // wouldn't fit the image with its margins. A 20 wide image with padding 4 takes 28 within a
    // line and 24 at the start of one.
    const platform::TextPlaceholder box { size.height, 0, size.width + padding + leftPadding };
    storage_.modify(textRange(range), [&](TSTextRunAttributes& a) { a.placeholder = box; });
}

void TSAttributedText::appendImage(
    const TSInlineImage& image, platform::Size size, float padding, std::uint32_t baselineAdjustment)
{
    // The space is the character that carries the placeholder. It is appended to the storage
    // directly, as going through appendAttributedString would raise the line height to the
    // temporary string's initial 14.
    TSAttributedText space(QStringLiteral(" "));
    storage_.append(space.storage_);
    // The range is known to be valid, as the text now has at least one character. setImage has to
    // run after the append, since it looks at the character before the image.
    setImage(image, platform::Range(length() - 1, 1), size, padding, baselineAdjustment);
}

const TSInlineImageEntry* TSAttributedText::imageForRange(platform::Range range) const
{
    const auto it = imagesForRanges_.find(key(range));
    return it == imagesForRanges_.end() ? nullptr : &it->second;
}

float TSAttributedText::calculatedLineHeight() const
{
    // Rounded up, so a fraction never cuts a line short: 17 with a multiple of 1.2 is 20.4 and
    // gives 21.
    return std::ceil(maxSingleLineHeight_ * lineHeightMultiple_);
}

QString TSAttributedText::accessibilityLabel() const
{
    QString label = text();
    // The label can be shorter than the text, so ranges from the link and image tables don't apply
    // to it.
    label.remove(QChar(0x00AD));
    return label;
}

QString TSAttributedText::description() const
{
    QStringList links;
    // The URL is filled in last, so that percent escapes in it can't be taken for markers of a
    // further arg call.
    for (const auto& [range, url] : urlsForRanges_)
        links << QStringLiteral("{%1, %2} = %3").arg(range.first).arg(range.second).arg(url);
    QStringList images;
    for (const auto& [range, entry] : imagesForRanges_)
        images << QStringLiteral("{%1, %2}").arg(range.first).arg(range.second);
    // All three strings go in with one call, which replaces the markers in a single step; chained
    // calls could replace a marker that happens to stand in the text itself.
    return QStringLiteral(
        "<TSAttributedText> string = %1; urlsForRanges = (%2); imageDictionariesForRanges = (%3);")
        .arg(text(), links.join(QStringLiteral(", ")), images.join(QStringLiteral(", ")));
}

void TSAttributedText::applyFont(const std::shared_ptr<const platform::Font>& font, platform::Range range)
{
    const QString& characters = storage_.text();
    const float size = font->pointSize();
    // The analysis sees this range alone, so a font set word by word can lead to other choices
    // than the same font set over the whole string.
    std::uint32_t flags = ts_characterSetAnalysisForRange(characters, range);
    float lineHeight = font->lineHeight();
    float extraSpacing = 0;

    // Text without CJK or emoji takes the font as it is, even with ChineseWithLatin set.
    if (!(flags & (TSCharacterSetAnalysisHasCJK | TSCharacterSetAnalysisHasEmoji))) {
        applyFontToStorage(storage_, font, int(range.location), int(range.length));
    } else {
        TSFontOverrides preference = fontOverridePreference_;
        if (ts_isPreferredLanguageCJK())
            preference |= TSFontOverride::PreferCJK;
        // Substitution replaces the face of the non-CJK characters with one matched to the CJK
        // face. Mostly CJK text turns it on by itself; a CJK-preferring reader needs just one CJK
        // character; ChineseWithLatin needs none, so emoji are enough.
        bool substitute = (flags & TSCharacterSetAnalysisMostlyCJK)
            || (preference.testFlag(TSFontOverride::PreferCJK) && (flags & TSCharacterSetAnalysisHasCJK))
            || preference.testFlag(TSFontOverride::ChineseWithLatin);
        // Tested after the reasons for substitution so that it overrides them all.
        if (preference.testFlag(TSFontOverride::NoLatinSubstitution))
            substitute = false;
        // Steers the choice below to the Chinese faces even when the text has no CJK. It also
        // applies if NoLatinSubstitution has just turned substitution off.
        if (preference.testFlag(TSFontOverride::ChineseWithLatin))
            flags |= TSCharacterSetAnalysisHasCJK | TSCharacterSetAnalysisHasNonJapaneseCJK;

        const QString name = font->fontName();
        QString cjkName;
        if (ts_currentUserFirstCJKFallbackFontIsChinese()
            || (flags & TSCharacterSetAnalysisHasNonJapaneseCJK)) {
            // The reader's own fallback order decides between simplified and traditional; the
            // characters aren't asked.
            cjkName = ts_currentUserFirstChineseFallbackFontIsSimplifiedChinese()
                ? fallbackSimplifiedChineseFontForFontName(name)
                : fallbackTraditionalChineseFontForFontName(name);
        } else {
            // Mostly Hangul text keeps the name of the font itself, though its CJK runs still take
            // the CJK size set below.
            cjkName
                = (flags & TSCharacterSetAnalysisMostlyHangul) ? name : fallbackJapaneseFontForFontName(name);
        }
        QString latinName = name;
        // Next to the original font CJK is set one point smaller; with a substituted Latin face
        // both use the full size. At 16 points CJK gets 15 without substitution and 16 with it,
        // and emoji get 13 either way.
        float cjkSize = size - 1;
        if (substitute) {
            const bool condensed
                = name.endsWith(QLatin1String("Cn")) || name.contains(QLatin1String("Condensed"));
            latinName = latinCharacterFontForCJKFontName(cjkName, name, condensed);
            cjkSize = size;
        }
        // The Latin face is the font itself when nothing is substituted.
        const std::shared_ptr<const platform::Font> latin
            = latinName == name ? font : cascadeFont(latinName, size);
        const std::shared_ptr<const platform::Font> cjk = cascadeFont(cjkName, cjkSize);
        const std::shared_ptr<const platform::Font> emoji = (flags & TSCharacterSetAnalysisHasEmoji)
            ? cascadeFont(QStringLiteral("AppleColorEmoji"), size - 3)
            : nullptr;

        // Four tenths of the size, kept between 1 and 5: 4 extra at 10 points, and 5 at 14, where
        // 5.6 is over the limit.
        if (substitute && shouldAdjustLineSpacingForCJK_)
            extraSpacing = std::clamp(0.4f * size, 1.0f, 5.0f);
        const float latinHeight = latin ? latin->lineHeight() : 0;
        // Without substitution latin is the font itself, so this is the font's own height. The
        // heights of the CJK and emoji faces don't enter into it.
        lineHeight = substitute ? std::max(font->lineHeight(), latinHeight) : latinHeight;

        // Runs of one class of character get one face; a surrogate pair is one character and a
        // lone surrogate counts as a replacement character.
        const qsizetype end = range.max();
        qsizetype runStart = range.location;
        // Empty until the first character, which therefore differs from it and opens a run, while
        // the flush before it has nothing to write.
        std::optional<CharacterClass> runClass;
        const auto flush = [&](qsizetype upTo) {
            if (!runClass || upTo <= runStart)
                return;
            const auto& face = *runClass == CharacterClass::CJK ? cjk
                : *runClass == CharacterClass::Emoji            ? emoji
                                                                : latin;
            applyFontToStorage(storage_, face, int(runStart), int(upTo - runStart));
        };
        // "Hi你好" from 0 gives a Latin run {0, 2} and a CJK run {2, 2}. Writing whole runs, not
        // single characters, keeps the storage from being modified once per character.
        for (qsizetype i = range.location; i < end;) {
            qsizetype next = i + 1;
            char32_t c
                = TSStringGetLongCharacterFromInlineBuffer(QStringView(characters).first(end), i, &next);
            // The text is cut at the range's end, so half a pair there is read as a lone
            // surrogate, and the position never passes the end.
            next = std::min(next, end);
            const CharacterClass cls = TSCharacterIsCJK(c) ? CharacterClass::CJK
                : TSCharacterIsEmojiOrSymbol(c)            ? CharacterClass::Emoji
                                                           : CharacterClass::Latin;
            // The CJK test comes first, so a character that both tests accept gets the CJK face.
            if (cls != runClass) {
                flush(i);
                runStart = i;
                runClass = cls;
            }
            i = next;
        }
        // A run is written when the next one begins, so the last needs this call.
        flush(end);
    }

    // A font over the whole string forgets earlier heights and can lower the line; over a part it
    // can only raise it. From a height of 20, a font that needs 16.3 gives 17 when set on the
    // whole string and leaves 20 when set on a part.
    if (range.location == 0 && range.length == length())
        maxSingleLineHeight_ = 0;
    maxSingleLineHeight_ = std::max(maxSingleLineHeight_, std::ceil(lineHeight + extraSpacing));
}
