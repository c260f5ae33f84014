/*
 * Turns a feed dictionary into an article and hands it on in several forms: a dictionary again,
 * attributed text, and an HTML page. Reading runs through PostValues, whose slots the base item
 * reader fills in one walk, with key, enumerator and slot sharing one index. Excerpts fresh from
 * the feed are cleaned on first use, and the long texts are held compressed beside their UTF-8
 * byte count, which is needed to expand them. Attributed text goes through a per-thread table of
 * parsed texts. The HTML page fills the feed template.
 */
#include "model/TSPost.h"

#include <QtCore/QHash>

#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/StringLocalization.h"
#include "foundation/StringUtility.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLCDN.h"
#include "foundation/URLUtility.h"
#include "model/TSFeedTemplate.h"
#include "model/TSRemoteImage.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Text.h"

#include <array>
#include <span>
#include <tuple>
#include <type_traits>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

using platform::Value;

namespace {

const QString kPostType = platform::LastingKeys::key("type");
const QString kPostTitle = platform::LastingKeys::key("title");
const QString kExcerptText = platform::LastingKeys::key("excerptText");
const QString kRSSText = platform::LastingKeys::key("rssText");
const QString kRSSTextCompressedData = platform::LastingKeys::key("rssTextCompressedData");
const QString kRSSTextLength = platform::LastingKeys::key("rssTextDataUncompressedLength");
const QString kLanguage = platform::LastingKeys::key("language");
const QString kRSSBaseURL = platform::LastingKeys::key("rssBaseURL");
const QString kRSSCustomClasses = platform::LastingKeys::key("rssCustomClasses");
const QString kArticleStats = platform::LastingKeys::key("articleStats");
const QString kArticleMarkup = platform::LastingKeys::key("articleMarkup");
const QString kArticleMarkupCompressedData = platform::LastingKeys::key("articleMarkupCompressedData");
const QString kArticleMarkupLength = platform::LastingKeys::key("articleMarkupDataUncompressedLength");
const QString kInlineImage = platform::LastingKeys::key("inlineImage");
const QString kImageAttribution = platform::LastingKeys::key("imageAttribution");

// The post's own keys, found in the item reader's walk of the dictionary.
enum PostKey : std::size_t {
    PostTitle,
    PostExcerptText,
    PostRSSText,
    PostRSSTextCompressedData,
    PostRSSTextLength,
    PostLanguage,
    PostRSSBaseURL,
    PostRSSCustomClasses,
    PostArticleStats,
    PostArticleMarkup,
    PostArticleMarkupCompressedData,
    PostArticleMarkupLength,
    PostInlineImage,
    PostImageAttribution,
    // The addresses of an image (TSRemoteImage::addressKeys): without an inline image, the item's
    // own dictionary is read for one, which these tell is there.
    PostFirstImageAddress,
    // The 14 named keys come first, so the addresses take slots 14 to 20 and the count is 21. A
    // change in the number of address keys must be matched here.
    PostKeyCount = PostFirstImageAddress + 7
};

const std::array<const QString*, PostKeyCount>& postKeys()
{
    static const std::array<const QString*, PostKeyCount> keys = [] {
        // The order must be that of PostKey: the compiler does not compare the two lists, and a
        // swapped pair would put one key's value into another's field. Pointers are stored, so the
        // strings must live as long as the table.
        std::array<const QString*, PostKeyCount> all { &kPostTitle, &kExcerptText, &kRSSText,
            &kRSSTextCompressedData, &kRSSTextLength, &kLanguage, &kRSSBaseURL, &kRSSCustomClasses,
            &kArticleStats, &kArticleMarkup, &kArticleMarkupCompressedData, &kArticleMarkupLength,
            &kInlineImage, &kImageAttribution };
        const auto& addresses = TSRemoteImage::addressKeys();
        // Stops the build when the address list and the slots kept for it differ in number, which
        // would otherwise leave null keys or write past the end of the table.
        static_assert(std::tuple_size_v<
                          std::remove_cvref_t<decltype(addresses)>> == PostKeyCount - PostFirstImageAddress);
        for (std::size_t i = 0; i < addresses.size(); ++i)
            all[PostFirstImageAddress + i] = &addresses[i];
        return all;
    }();
    return keys;
}

// The values found under the post's keys, read by the rules of the dictionary helpers (which also
// warn about a value of an unexpected kind).
class PostValues {
public:
    // Holds the dictionary by reference, so it must outlive this object. The slots start out null
    // and mean "not found" until the base reader's walk has filled them.
    explicit PostValues(const Value& dictionary)
        : dictionary_(dictionary)
    {
    }

    // The walk writes through this span into this very object, so the object must stay where it is
    // while the span is in use.
    std::span<const Value*> places() { return values_; }
    std::span<const QString* const> keys() const { return postKeys(); }

    // safeObjectForKey with a kind.
    Value typed(PostKey key, Value::Type kind) const
    {
        const Value* value = values_[key];
        if (!value || value->isNull())
            return Value();
        if (value->type() == kind)
            return *value;
        // A value of another kind is left to the helper, which looks it up again by key; the
        // common case above needs no second lookup.
        return safeObjectForKey(dictionary_, *postKeys()[key], kind);
    }
    QString string(PostKey key) const { return typed(key, Value::Type::String).toString(); }
    // unsignedIntegerForKey.
    std::uint32_t unsignedInteger(PostKey key) const
    {
        const Value* value = values_[key];
        // A number written as a string counts as 0, as does a missing value.
        return value && (value->isNumber() || value->isBool()) ? value->toUInt32() : 0;
    }
    // A long text's block and its byte count: the compressed bytes as given, else the plain text
    // compressed.
    void readLongText(
        PostKey textKey, PostKey dataKey, PostKey lengthKey, QByteArray& data, std::uint32_t& length) const
    {
        // The given length is kept only along with given compressed bytes; the plain-text branch
        // below replaces it with its own count.
        length = unsignedInteger(lengthKey);
        data = typed(dataKey, Value::Type::Data).toData();
        if (!data.isEmpty())
            return;
        const QString text = string(textKey);
        const auto bytes = static_cast<std::uint32_t>(text.toUtf8().size());
        data = copyCompressedDataWithNumberOfBytes(text, bytes);
        // Length and block change together: when no block came out, the length is 0 too, so an
        // absent text never reports a size.
        length = data.isEmpty() ? 0 : bytes;
    }
    // imageDictionaryFromItemDictionary; null when that is the item's own dictionary and it holds
    // no image address, so that no image would be made of it.
    const Value* imageDictionary(PostKey key) const
    {
        const Value* value = values_[key];
        if (value && value->isDictionary())
            return value;
        // One address found is enough to treat the item's own dictionary as the image's. The
        // pointer returned here or above refers to the caller's data and is not owned.
        for (std::size_t k = PostFirstImageAddress; k < PostKeyCount; ++k)
            if (values_[k])
                return &dictionary_;
        return nullptr;
    }

private:
    const Value& dictionary_;
    std::array<const Value*, PostKeyCount> values_ {};
};

constexpr std::uint32_t kMaxExcerptLength = 1500;
constexpr qsizetype kShortParagraphLength = 50;

// Null and empty differ here: a null string leaves its key out, while an empty one is written as
// an empty value.
void setStringIfSet(Value::Dictionary& dictionary, const QString& value, const QString& key)
{
    if (!value.isNull())
        dictionary.set(key, Value(value));
}

const platform::RegularExpression& paragraphExpression()
{
    // Only the bare tags match. A tag with attributes, or a closing paragraph tag, does not split
    // the text.
    static const platform::RegularExpression expression(QStringLiteral("<p>|<br>"));
    return expression;
}

const platform::RegularExpression& emphasisExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("(<b>|<i>|</b>|</i>)"));
    return expression;
}

const platform::RegularExpression& whitespaceRunExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("\\s+"));
    return expression;
}

const platform::RegularExpression& manyNewlinesExpression()
{
    static const platform::RegularExpression expression(QStringLiteral("\\n{3,}"));
    return expression;
}

// A post's text with its paragraph and line tags turned into line breaks, its whitespace tidied and
// its emphasis tags taken out; the runs refer to the text without tags.
struct PlainText {
    // The ranges below count UTF-16 units in this string, not in the source it was made from.
    QString text;
    std::vector<platform::Range> boldRanges;
    std::vector<platform::Range> italicRanges;
    bool mostlyCJK = false;
};

// For example, "<p>Hi <b>you</b>" becomes "Hi <b>you</b>" after the replacement and trim. Taking
// out the opening tag at 3 and then the closing one at 6 leaves "Hi you" with the bold range 3,
// length 3.
PlainText plainTextOf(QString source, bool collapseAllInnerWhitespace)
{
    PlainText plain;
    if (!source.isEmpty()) {
        source.replace(QStringLiteral("<p>"), QStringLiteral("\n"));
        source.replace(QStringLiteral("<br>"), QStringLiteral("\r"));
        // Trimming comes after the tags have become breaks, so that a leading or trailing
        // paragraph tag leaves no blank line at the edge.
        source = source.trimmed();
        if (collapseAllInnerWhitespace) {
            source.replace(u'\n', u' ');
            // The pattern also takes in the carriage returns made from line tags, so the result is
            // a single line with single spaces.
            source = whitespaceRunExpression().replacingMatches(source, QStringLiteral(" "));
        } else {
            // Three or more line feeds in a row shrink to two, one blank line at most. A carriage
            // return from a line tag ends such a run and is kept.
            source = manyNewlinesExpression().replacingMatches(source, QStringLiteral("\n\n"));
        }

        // Each tag is taken out where it stands.
        qsizetype boldStart = -1;
        // A start of -1 means no run is open. Recorded starts stay right as tags go, because each
        // later removal happens at or after them.
        qsizetype italicStart = -1;
        qsizetype from = 0;
        while (const auto match
            = emphasisExpression().firstMatch(source, platform::Range(from, source.size() - from))) {
            const platform::Range range = match->range();
            const QString tag = source.mid(range.location, range.length);
            source.remove(range.location, range.length);
            const qsizetype at = range.location;
            if (tag == u"<b>") {
                // An opening tag inside an open run moves its start: "<b>a<b>b</b>" marks only the
                // second letter. A run that is never closed gives no range, and a closing tag
                // without an opening one is simply removed.
                boldStart = at;
            } else if (tag == u"</b>") {
                if (boldStart >= 0)
                    plain.boldRanges.emplace_back(boldStart, at - boldStart);
                boldStart = -1;
            } else if (tag == u"<i>") {
                italicStart = at;
            } else {
                if (italicStart >= 0)
                    plain.italicRanges.emplace_back(italicStart, at - italicStart);
                italicStart = -1;
            }
            // The search resumes where the tag stood, since everything before that point has been
            // scanned. Each pass shortens the string, so the loop ends.
            from = at;
        }
        plain.text = source;
    }
    // Judged after the tags are gone, so that their Latin letters do not weigh in the result. An
    // empty source leaves the text null.
    plain.mostlyCJK = ts_characterSetAnalysis(plain.text) & TSCharacterSetAnalysisMostlyCJK;
    return plain;
}

// Every page that shows a post's excerpt asks for its text again, and the regular expressions were
// a visible part of laying the page out. The answer depends on nothing but the text and the
// whitespace rule, which are the key, so a changed text finds its own entry. Kept per thread (pages
// are typeset off the main thread too) and bounded, because texts come from the feed.
const PlainText& keptPlainText(const QString& source, bool collapseAllInnerWhitespace)
{
    constexpr qsizetype kCapacity = 256;
    // One table for each whitespace rule, as the same source gives different text and ranges under
    // the two.
    thread_local QHash<QString, PlainText> kept[2];
    QHash<QString, PlainText>& table = kept[collapseAllInnerWhitespace ? 1 : 0];
    if (const auto found = table.constFind(source); found != table.constEnd())
        return *found;
    // A full table is emptied whole before the insertion, so the entry about to be returned
    // survives: the 257th distinct text finds 256 entries, clears them and becomes the only one.
    if (table.size() >= kCapacity)
        table.clear();
    // The reference points into the table and holds only until the next call on this thread, which
    // may clear or rehash it.
    return *table.insert(source, plainTextOf(source, collapseAllInnerWhitespace));
}

QString fromICU(const icu::UnicodeString& text)
{
    // Both libraries store UTF-16, so the units are copied as they are. The length is passed
    // because ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The date in the preferred locale's long date style or short time style.
QString formattedDate(platform::Date date, bool time)
{
    const icu::Locale locale(TSDateFormatter::preferredLocale().toUtf8().constData());
    // The factory hands over a new object that the caller must delete, and it can return null when
    // the locale's format cannot be made.
    std::unique_ptr<icu::DateFormat> format(time
            ? icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)
            : icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale));
    if (!format)
        return QString();
    icu::UnicodeString text;
    // ICU counts dates in milliseconds since 1970, so 1.5 seconds is passed as 1500.
    format->format(date.timeIntervalSince1970() * 1000.0, text);
    return fromICU(text);
}

} // namespace

TSPost::~TSPost() = default;

bool TSPost::tryUpdateFromDictionary(const Value& dictionary)
{
    // Must be declared before the key request below, which carries spans into it. The base reader
    // fills the slots, so nothing may be read from them until it has returned true. On false, none
    // of the fields declared by the post have been touched.
    PostValues in(dictionary);
    OwnKeys own { in.keys(), in.places() };
    if (!TSItem::tryUpdateFindingOwnKeys(dictionary, own))
        return false;
    // The written form holds texts that were cleaned when they were first read.
    const bool cached = own.cached;

    const QString title = in.string(PostTitle);
    title_ = cached || title.isNull() ? title : sanitizedStringForTitle(title);

    const QString excerpt = in.string(PostExcerptText);
    unsanitizedTextLength_ = static_cast<std::uint32_t>(excerpt.size());
    // Cleaning is not repeatable: "&amp;lt;" decodes to "&lt;", and a second pass would make "<"
    // of it. Written excerpts therefore go straight to the cleaned field. The other field is set
    // to null in both cases, so that a post read a second time cannot keep its old excerpt.
    if (cached) {
        text_ = excerpt;
        unsanitizedText_ = QString();
    } else {
        text_ = QString();
        unsanitizedText_ = excerpt;
    }
    // The count belonged to the previous excerpt, so it is worked out again on the next request.
    numShortParagraphs_ = kNotComputed;

    in.readLongText(PostRSSText, PostRSSTextCompressedData, PostRSSTextLength, rssTextData_, rssTextLength_);

    language_ = in.string(PostLanguage);
    rssBaseURLString_ = in.string(PostRSSBaseURL);
    rssCustomClassesString_ = in.string(PostRSSCustomClasses);
    textStats_ = in.typed(PostArticleStats, Value::Type::Dictionary);

    in.readLongText(PostArticleMarkup, PostArticleMarkupCompressedData, PostArticleMarkupLength,
        articleMarkupData_, articleMarkupLength_);

    const Value* imageDictionary = in.imageDictionary(PostInlineImage);
    // Passing null also matters: it drops the image of an earlier read when the new dictionary has
    // none.
    setInlineImage(imageDictionary ? TSRemoteImage::remoteImageFromDictionary(*imageDictionary) : nullptr);
    imageAttribution_ = in.string(PostImageAttribution);
    return true;
}

Value::Dictionary TSPost::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary dictionary = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
    // Asks the virtual method, so a derived class that overrides it is written under its own type.
    dictionary.set(kPostType, Value(itemTypeString()));
    setStringIfSet(dictionary, title_, kPostTitle);
    // Goes through the getter, which cleans a raw excerpt first; the written form must hold
    // cleaned text because the reader will not clean it again.
    setStringIfSet(dictionary, text(), kExcerptText);
    setStringIfSet(dictionary, copyRSSText(), kRSSText);
    setStringIfSet(dictionary, language_, kLanguage);
    setStringIfSet(dictionary, rssBaseURLString_, kRSSBaseURL);
    setStringIfSet(dictionary, rssCustomClassesString_, kRSSCustomClasses);
    setStringIfSet(dictionary, imageAttribution_, kImageAttribution);
    if (textStats_.isDictionary())
        dictionary.set(kArticleStats, textStats_);
    setStringIfSet(dictionary, copyArticleMarkup(), kArticleMarkup);
    if (inlineImage_)
        dictionary.set(kInlineImage, inlineImage_->dictionaryValue());
    return dictionary;
}

QString TSPost::text() const
{
    // A text already present wins over the raw one. Although the method is const, the first call
    // on a raw excerpt changes both fields.
    if (text_.isNull() && !unsanitizedText_.isNull()) {
        text_ = sanitizedTextForText(unsanitizedText_);
        unsanitizedText_ = QString();
    }
    return text_;
}

QString TSPost::sanitizedTextForText(const QString& text)
{
    // Decoding comes first so that spaces written as entities are trimmed too, and so that the cut
    // below counts decoded characters and cannot split an entity.
    const QString clean = stringByTrimmingWhitespace(stringByUnescapingHTMLEntities(text));
    if (clean.size() > static_cast<qsizetype>(kMaxExcerptLength))
        return stringTruncatedToLength(clean, kMaxExcerptLength, true);
    return clean;
}

void TSPost::setInlineImage(std::shared_ptr<TSRemoteImage> image)
{
    // Every change of the field in this class comes through here, so the handling of an owned
    // image is the same for reading and for callers.
    setOwnedImage(inlineImage_, std::move(image), "inlineImage");
}

std::uint32_t TSPost::characterCount() const
{
    return unsignedIntegerForKey(textStats_, QStringLiteral("characters"));
}

std::uint32_t TSPost::wordCount() const
{
    return unsignedIntegerForKey(textStats_, QStringLiteral("words"));
}

std::uint32_t TSPost::paragraphCount() const
{
    return unsignedIntegerForKey(textStats_, QStringLiteral("paragraphs"));
}

void TSPost::setRSSText(const QString& text)
{
    // The size is in UTF-8 bytes, not in the string's own units: "é" is one unit but two bytes.
    // Expansion is later given this number.
    const auto bytes = static_cast<std::uint32_t>(text.toUtf8().size());
    rssTextData_ = copyCompressedDataWithNumberOfBytes(text, bytes);
    rssTextLength_ = rssTextData_.isEmpty() ? 0 : bytes;
}

void TSPost::setArticleMarkup(const QString& markup)
{
    const auto bytes = static_cast<std::uint32_t>(markup.toUtf8().size());
    articleMarkupData_ = copyCompressedDataWithNumberOfBytes(markup, bytes);
    articleMarkupLength_ = articleMarkupData_.isEmpty() ? 0 : bytes;
}

QString TSPost::copyRSSText() const
{
    if (rssTextData_.isEmpty())
        return QString();
    return copyUncompressedStringWithNumberOfBytes(rssTextData_, rssTextLength_);
}

QString TSPost::copyArticleMarkup() const
{
    if (articleMarkupData_.isEmpty())
        return QString();
    return copyUncompressedStringWithNumberOfBytes(articleMarkupData_, articleMarkupLength_);
}

QString TSPost::articleMarkupString() const
{
    if (articleMarkupData_.isEmpty())
        return QString();
    QString markup = copyArticleMarkup();
    // Line feeds are deleted, not replaced by spaces, so "a\nb" becomes "ab". Carriage returns
    // stay.
    return markup.isNull() ? markup : markup.remove(u'\n');
}

std::uint32_t TSPost::numShortParagraphsInFirstHalfOfText() const
{
    if (numShortParagraphs_ != kNotComputed)
        return numShortParagraphs_;
    // Starts from 0 because the "not computed" mark is a large number that must not be counted up.
    // An empty excerpt is thereby remembered as 0 as well.
    numShortParagraphs_ = 0;
    const QString excerpt = text();
    if (!excerpt.isEmpty()) {
        const std::vector<QString> pieces = paragraphExpression().split(excerpt);
        // Rounds down: "a<p>b<br>c<p>d" has four pieces, and the first two, both short, give 2,
        // while a single paragraph has an empty first half and gives 0.
        const std::size_t half = pieces.size() / 2;
        for (std::size_t i = 0; i < half; ++i)
            if (pieces[i].size() < kShortParagraphLength)
                ++numShortParagraphs_;
    }
    return numShortParagraphs_;
}

QString TSPost::attributionText() const
{
    const platform::URL url = safeURLWithString(sourceURLString());
    QString host = url.isValid() ? url.host() : QString();
    if (host.isEmpty())
        return QStringLiteral("");
    return host.remove(QStringLiteral("www."));
}

std::vector<std::shared_ptr<TSRemoteImage>> TSPost::allInlineImages() const
{
    std::vector<std::shared_ptr<TSRemoteImage>> images;
    const auto addOnce = [&](const std::shared_ptr<TSRemoteImage>& image) {
        if (!image)
            return;
        // The first of several equal images stays, so the order is that of first appearance and
        // the lead image, added first, keeps its place.
        for (const auto& held : images)
            if (held == image || held->isEqual(*image))
                return;
        images.push_back(image);
    };
    addOnce(inlineImage_);
    for (const auto& item : inlineItems())
        if (item)
            addOnce(item->contentImage());
    return images;
}

std::shared_ptr<TSAttributedString> TSPost::copyAttributedTextWithFont(
    const std::shared_ptr<const platform::Font>& font, const platform::Color& color) const
{
    // Without bold and italic fonts the emphasis tags are still removed, but their runs look like
    // the rest.
    return copyAttributedTextWithFont(font, nullptr, nullptr, color, false);
}

std::shared_ptr<TSAttributedString> TSPost::copyAttributedTextWithFont(
    const std::shared_ptr<const platform::Font>& font, const std::shared_ptr<const platform::Font>& boldFont,
    const std::shared_ptr<const platform::Font>& italicFont, const platform::Color& color,
    bool collapseAllInnerWhitespace) const
{
    QString source = text();
    // The borrowed text is only for a post with nothing of its own to show; an image without an
    // excerpt keeps an empty text.
    if (source.isEmpty() && !inlineImage_) {
        const auto primary = primarySourceItem();
        source = primary ? primary->contentText() : QString();
    }

    // This refers to the thread's table, so keptPlainText must not be called again before the
    // ranges have been used.
    const PlainText& plain = keptPlainText(source, collapseAllInnerWhitespace);
    const QString& result = plain.text;

    auto string = TSAttributedString::attributedStringWithText(result.isNull() ? QStringLiteral("") : result);
    if (!string)
        return nullptr;
    const platform::Range whole = platform::Range::of(result);
    string->beginEditing();
    // The base font covers everything first and the runs then override it. Italic is applied after
    // bold, so in "<b>a<i>b</i></b>" the "a" is bold and the "b" takes the italic font alone.
    string->setValue(TSAttributedString::AttributeValue(font), kTSFontAttributeName, whole);
    string->setValue(TSAttributedString::AttributeValue(color), kTSTextColorAttributeName, whole);
    // Bold and italic faces do not suit Chinese, Japanese and Korean text.
    if (!plain.mostlyCJK) {
        if (boldFont)
            for (const auto& range : plain.boldRanges)
                string->setValue(TSAttributedString::AttributeValue(boldFont), kTSFontAttributeName, range);
        if (italicFont)
            for (const auto& range : plain.italicRanges)
                string->setValue(TSAttributedString::AttributeValue(italicFont), kTSFontAttributeName, range);
    }
    string->endEditing();
    return string;
}

// --- The article page ------------------------------------------------------------------------------

QString TSPost::feedTemplateHTMLPath()
{
    return TSFeedTemplate::feedTemplateHTMLPath();
}

QString TSPost::rssHTMLFormat()
{
    return TSFeedTemplate::rssHTMLFormat();
}

void TSPost::didFetchFeedTemplateHTML()
{
    TSFeedTemplate::didFetchFeedTemplateHTML();
}

QString TSPost::rssHTMLClassNames() const
{
    // The added names carry their own leading space. Custom class "x" with text size 1 gives "x
    // largeFont fullscreen"; any size other than 1 or 2 adds no size class.
    QString classes = rssCustomClassesString_.isNull() ? QStringLiteral("") : rssCustomClassesString_;
    switch (TSPreferences::sharedInstance()->textSize()) {
    case 1:
        classes += QStringLiteral(" largeFont");
        break;
    case 2:
        classes += QStringLiteral(" xLargeFont");
        break;
    default:
        break;
    }
    classes += QStringLiteral(" fullscreen");
    return classes;
}

QString TSPost::rssHTMLStyleSheetURLString() const
{
    // The settings' address is the fallback: it stays when the service is unnamed, unknown or has
    // no sheet for this kind of device. An unknown device is treated as not being a phone.
    QString css = TSPreferences::sharedInstance()->feedTemplateCSSURLString();
    if (!serviceName().isEmpty()) {
        const auto catalogue = TSServiceCatalogue::shared();
        if (const auto service = catalogue ? catalogue->serviceWithId(serviceName()) : nullptr) {
            const auto device = platform::DeviceInfo::current();
            const QString own = device && device->isPhone() ? service->nanoFeedTemplateCSSURLString()
                                                            : service->feedTemplateCSSURLString();
            if (!own.isEmpty())
                css = own;
        }
    }
    const platform::URL url = safeURLWithString(css);
    if (!url.isValid())
        return QString();
    return CDNPrefixedURLIfNecessary(url).absoluteString();
}

QString TSPost::rssHTMLString() const
{
    if (!hasRSSText())
        return QString();
    const QString templ = rssHTMLFormat();
    if (templ.isNull())
        return QString();

    TSFeedTemplate::Values values;
    values.title = title_;
    values.author = authorDisplayName();
    values.feedTitle = feedTitle();
    // Without a posted date both the date and the time stay unset in the template values.
    if (const auto date = postedDate()) {
        values.date = formattedDate(*date, false);
        values.time = formattedDate(*date, true);
    }
    values.sourceURL = sourceURLString();
    values.language = language_;
    values.cssURL = rssHTMLStyleSheetURLString();
    values.custom = rssHTMLClassNames();
    values.text = copyRSSText();
    return TSFeedTemplate::pageFromTemplate(templ, values);
}

QString TSPost::description() const
{
    QString text = TSItem::description();
    text += platform::format(" title:%@;", title_);
    if (!sourceMagazineURLString().isEmpty())
        text += platform::format(" sourceMagazineURL:%@;", sourceMagazineURLString());
    // Reading the excerpt here can trigger its first cleaning. The length printed is that of the
    // whole excerpt, not of the shortened sample.
    if (const QString excerpt = this->text(); !excerpt.isEmpty())
        text += platform::format(" fullText:%@ (length=%d);", stringTruncatedToLength(excerpt, 50, true),
            static_cast<std::int32_t>(excerpt.size()));
    if (hasRSSText())
        text += platform::format(" rssTextLength:%d;", static_cast<std::int32_t>(rssTextLength_));
    if (inlineImage_)
        text += platform::format(
            " inlineImage:%@;", Value(std::static_pointer_cast<platform::Object>(inlineImage_)));
    if (textStats_.isValid())
        text += platform::format(" textStats:%@;", textStats_);
    return text;
}
