#pragma once

#include "model/TSAttributedString.h"
#include "model/TSItem.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class TSRemoteImage;

// An article: headline, excerpt, lead image and, for articles the service delivers in full, the
// article's feed text (HTML) and the service's own markup. A feed holds many posts and the two long
// texts can be large, so the post keeps them compressed and expands a new copy for every reader.
// Posts with a full text also make the article page their web views show (rssHTMLString).
class TSPost : public TSItem {
public:
    // The short-paragraph count before it has been worked out.
    static constexpr std::uint32_t kNotComputed = 2147483647u;

    TSPost() = default;
    ~TSPost() override;

    QString className() const override { return QStringLiteral("TSPost"); }

    // Reads, in order: "title" (sanitized unless the dictionary is the written form, "cached"),
    // "excerptText", the feed text ("rssTextCompressedData" with "rssTextDataUncompressedLength",
    // else "rssText"), "language", "rssBaseURL", "rssCustomClasses", "articleStats", the article
    // markup (as the feed text), the inline image and "imageAttribution".
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    // The long texts are written expanded, under "rssText" and "articleMarkup".
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypePost; }

    std::shared_ptr<TSRemoteImage> contentImage() const override { return inlineImage_; }
    QString contentText() const override { return text(); }

    QString title() const override { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // The excerpt: the stored text, or the excerpt as received sanitized on first read (and the raw
    // copy dropped).
    QString text() const;
    void setText(const QString& text) { text_ = text; }
    QString unsanitizedText() const { return unsanitizedText_; }
    void setUnsanitizedText(const QString& text) { unsanitizedText_ = text; }
    // UTF-16 length of the excerpt as found in the dictionary.
    std::uint32_t unsanitizedTextLength() const { return unsanitizedTextLength_; }
    // Entities decoded, ends trimmed, cut to 1500 characters with an ellipsis.
    static QString sanitizedTextForText(const QString& text);

    QString language() const { return language_; }
    void setLanguage(const QString& language) { language_ = language; }
    QString rssBaseURLString() const { return rssBaseURLString_; }
    void setRSSBaseURLString(const QString& url) { rssBaseURLString_ = url; }
    QString rssCustomClassesString() const { return rssCustomClassesString_; }
    void setRSSCustomClassesString(const QString& classes) { rssCustomClassesString_ = classes; }
    std::shared_ptr<TSRemoteImage> inlineImage() const { return inlineImage_; }
    void setInlineImage(std::shared_ptr<TSRemoteImage> image);
    QString imageAttribution() const { return imageAttribution_; }
    void setImageAttribution(const QString& attribution) { imageAttribution_ = attribution; }
    // The service's measures: "characters", "words", "paragraphs"; invalid when none.
    platform::Value textStats() const { return textStats_; }
    void setTextStats(const platform::Value& stats) { textStats_ = stats; }
    std::uint32_t characterCount() const;
    std::uint32_t wordCount() const;
    std::uint32_t paragraphCount() const;

    // The feed text and the article markup. A text that does not compress is kept as it is, so no
    // article is lost for being short.
    bool hasRSSText() const { return !rssTextData_.isEmpty(); }
    bool hasArticleMarkup() const { return !articleMarkupData_.isEmpty(); }
    std::uint32_t rssTextUncompressedLength() const { return rssTextLength_; }
    void setRSSText(const QString& text);
    void setArticleMarkup(const QString& markup);
    // A new expanded copy; null when there is none or it does not expand.
    QString copyRSSText() const;
    QString copyArticleMarkup() const;
    // The expanded markup without its line feeds; null without markup.
    QString articleMarkupString() const;

    // Among the first half of the excerpt's paragraphs ("<p>" and "<br>" pieces), those shorter than
    // 50 characters; worked out once.
    std::uint32_t numShortParagraphsInFirstHalfOfText() const;
    bool hasChoppyText() const { return numShortParagraphsInFirstHalfOfText() > 1; }
    bool hasNoImageAndVeryShortText() const { return !inlineImage_ && unsanitizedTextLength_ < 150; }
    // The source host without "www."; empty when the source has no host.
    QString attributionText() const;
    // The inline image, then the content images of the inline items, each once.
    std::vector<std::shared_ptr<TSRemoteImage>> allInlineImages() const;

    // The excerpt (or, for a post without excerpt and image, the sharing status update's text) with
    // paragraph and line breaks, in the font and colour, bold and italic runs in the given fonts
    // unless the text is mostly Chinese, Japanese or Korean. Null while no text engine is installed.
    std::shared_ptr<TSAttributedString> copyAttributedTextWithFont(
        const std::shared_ptr<const platform::Font>& font, const platform::Color& color) const;
    std::shared_ptr<TSAttributedString> copyAttributedTextWithFont(
        const std::shared_ptr<const platform::Font>& font,
        const std::shared_ptr<const platform::Font>& boldFont,
        const std::shared_ptr<const platform::Font>& italicFont, const platform::Color& color,
        bool collapseAllInnerWhitespace) const;

    // --- The article page ---
    static QString feedTemplateHTMLPath();
    static QString rssHTMLFormat();
    static void didFetchFeedTemplateHTML();
    // The template filled for this post; null without a feed text or a readable template.
    QString rssHTMLString() const;
    // The page's class names: the custom classes, the text-size class, then " fullscreen".
    QString rssHTMLClassNames() const;
    // The style sheet address: the service's own when it names one, else the settings', passed
    // through the content-delivery prefixing.
    QString rssHTMLStyleSheetURLString() const;

    QString description() const override;

private:
    QString title_;
    mutable QString text_;
    mutable QString unsanitizedText_;
    QString language_;
    QString rssBaseURLString_;
    QString rssCustomClassesString_;
    std::shared_ptr<TSRemoteImage> inlineImage_;
    QString imageAttribution_;
    platform::Value textStats_;
    QByteArray rssTextData_;
    QByteArray articleMarkupData_;
    // The lengths together, so that a post has no padding between its fields.
    std::uint32_t unsanitizedTextLength_ = 0;
    mutable std::uint32_t numShortParagraphs_ = kNotComputed;
    std::uint32_t rssTextLength_ = 0;
    std::uint32_t articleMarkupLength_ = 0;
};
