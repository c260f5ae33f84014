/*
 * Turns an item into the subject and HTML body of a mail by testing its kind and filling a
 * localized or built-in format. The public getters compute their text once through makeSubjectLine
 * and makeBody and keep it, so the cover flag has to be set before the first read. Subjects are
 * plain text and carry model values as they are, while bodies pass them through emailSafe. A cover
 * mail is settled before the item is looked at and so needs none.
 */
#include "social/TSEmailFormatter.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringLocalization.h"
#include "model/TSAlbum.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSHTMLEscaping.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSServiceDescription.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "user/TSServiceManager.h"

namespace {

QString emailText(const char* key)
{
    return TSLocalizedStringForKey(QString::fromLatin1(key));
}

// The title goes in unescaped, which suits the subject lines this is used for; it is not meant for
// the HTML body.
QString emailKindTitle(const char* kindKey, const QString& title)
{
    return platform::format(QStringLiteral("%@: %@"), emailText(kindKey), title);
}

// Model text as it goes into the HTML: escaped, a missing value as empty text.
QString emailSafe(const QString& text)
{
    // The empty result is an empty but non-null string, so a format argument made here is not null
    // merely because the model had no value.
    return text.isEmpty() ? QString(QLatin1String("")) : TSEmailFormatter::escapedHTML(text);
}

// Also true for classes derived from T, and false for a null item.
template <typename T> bool emailIs(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<T>(item) != nullptr;
}

} // namespace

std::shared_ptr<TSEmailFormatter> TSEmailFormatter::emailFormatterForItem(
    std::shared_ptr<TSItem> item, std::shared_ptr<TSFeed> feed)
{
    auto formatter = std::make_shared<TSEmailFormatter>();
    formatter->item_ = std::move(item);
    formatter->feed_ = std::move(feed);
    return formatter;
}

QString TSEmailFormatter::escapedHTML(const QString& text)
{
    // Attribute escaping also serves element content, so one form fits every place a value lands.
    return TSHTMLEscapedForContext(text, TSHTMLContext::Attribute);
}

QString TSEmailFormatter::subjectLine()
{
    // The optional tells "not computed yet" from "computed, and null", so an item of an
    // undescribed kind is not worked out again at each read.
    if (!subjectLine_)
        subjectLine_ = makeSubjectLine();
    return *subjectLine_;
}

QString TSEmailFormatter::body()
{
    if (!body_)
        body_ = makeBody();
    return *body_;
}

QString TSEmailFormatter::bodyWithPrependedText(const QString& text)
{
    if (text.isEmpty())
        return body();
    // Escaping has to come before the line breaks are put in; the other way round, the break tags
    // would be escaped too and appear as text.
    QString note = escapedHTML(text);
    note.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    // A null body, as for an undescribed kind, is replaced by an empty string, so the note still
    // goes out above the rule. Calling body() twice costs little, since the second call returns
    // the kept text.
    return platform::format(
        QStringLiteral("%@<br/><br/><hr/>%@"), note, body().isNull() ? QStringLiteral("") : body());
}

QString TSEmailFormatter::tessaryHomepageURLString()
{
    return appVariantIsChina() ? QStringLiteral("https://tsry.co/now_china")
                               : QStringLiteral("https://tsry.co/now");
}

QString TSEmailFormatter::serviceDisplayNameForServiceName(const QString& serviceName)
{
    // The service manager's name wins. For an id it does not know, the id itself is capitalised:
    // "example" becomes "Example", and the rest of the letters stay as they are.
    if (const auto service = TSServiceManager::defaultManager()->serviceWithId(serviceName))
        return service->displayName();
    if (serviceName.isEmpty())
        return serviceName;
    return serviceName.left(1).toUpper() + serviceName.mid(1);
}

QString TSEmailFormatter::footer() const
{
    const QString home = tessaryHomepageURLString();
    const auto section = feed_ ? feed_->section() : nullptr;
    // The section is named only when it has both a name and a short address and may be shared; if
    // one of these fails, the footer falls back to the home page alone.
    if (section && !section->displayName().isEmpty() && !section->shortURLString().isEmpty()
        && section->canShare())
        return platform::format(emailText("EMAIL_BODY_FOOTER_SHARED_FROM_SECTION_FORMAT"),
            emailSafe(section->shortURLString()), emailSafe(section->displayName()), home);
    return platform::format(emailText("EMAIL_BODY_FOOTER_FORMAT"), home);
}

// The item must not be null. The result is unescaped, so it fits a subject as it is, and makeBody
// escapes it before use.
QString TSEmailFormatter::titleForItem(const std::shared_ptr<TSItem>& item) const
{
    if (!item->title().isEmpty())
        return item->title();
    // Credit goes to the primary source item where there is one, so the fallback title names that
    // author and service. The picture count still comes from the album itself: an untitled album
    // of 12 gets 12, the source's author and the source's service.
    const auto source = item->primarySourceItem() ? item->primarySourceItem() : item;
    if (const auto album = std::dynamic_pointer_cast<TSAlbum>(item))
        return platform::format(emailText("N_PICTURES_POSTED_BY_NAME_ON_SERVICE_FORMAT"),
            std::int32_t(album->pictures().size()), source->authorDisplayName(),
            serviceDisplayNameForServiceName(source->serviceName()));
    return platform::format(emailText("SHARED_BY_NAME_ON_SERVICE_FORMAT"), source->authorDisplayName(),
        serviceDisplayNameForServiceName(source->serviceName()));
}

QString TSEmailFormatter::makeSubjectLine() const
{
    // Tested before the item, so a cover gets its subject even when the formatter was made without
    // an item.
    if (isCover_)
        return emailText("EMAIL_COVER_SUBJECT_LINE");
    const auto& item = item_;
    if (!item)
        return QString();
    // An untitled post gets the bare word for its kind, not the "shared by" fallback that
    // titleForItem supplies for pictures, videos and audio.
    if (emailIs<TSPost>(item))
        return item->title().isEmpty() ? emailText("ARTICLE") : emailKindTitle("ARTICLE", item->title());
    if (emailIs<TSPicture>(item))
        return emailKindTitle("PICTURE", titleForItem(item));
    if (const auto album = std::dynamic_pointer_cast<TSAlbum>(item)) {
        // An album's own title gets the picture count added in parentheses. The fallback title
        // already contains the count, so nothing is added to it.
        const QString title = item->title().isEmpty()
            ? titleForItem(item)
            : platform::format(QStringLiteral("%@ (%@)"), item->title(),
                platform::format(
                    emailText("EMAIL_BODY_PICTURES_FORMAT"), std::int32_t(album->pictures().size())));
        return emailKindTitle("ALBUM", title);
    }
    // The comparison is exact and case-sensitive: the service name "twitter" selects the word for
    // a tweet, and other names select the one for a status update.
    if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item))
        return platform::format(emailText("TWEET_BY_NAME_ON_SERVICE_FORMAT"),
            emailText(status->serviceName() == QLatin1String("twitter") ? "TWEET" : "STATUS_UPDATE"),
            status->authorDisplayName(), serviceDisplayNameForServiceName(status->serviceName()));
    if (emailIs<TSVideo>(item))
        return emailKindTitle("VIDEO", titleForItem(item));
    if (emailIs<TSAudio>(item))
        return emailKindTitle("AUDIO", titleForItem(item));
    if (const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item))
        return platform::format(emailText("YOU_MIGHT_LIKE_SECTION_ON_TESSARY_FORMAT"),
            sectionItem->section() ? sectionItem->section()->displayName() : QString());
    return QString();
}

QString TSEmailFormatter::makeBody() const
{
    // The cover text is shipped markup and goes in unescaped, without a link or the footer.
    if (isCover_)
        return platform::format(QStringLiteral("<br /><br />%@<br />"), emailText("EMAIL_COVER_BODY_HTML"));
    const auto& item = item_;
    if (!item)
        return QString();
    // The address is shown as the link's text even when it is not a web address; in that case the
    // link around it has an empty target.
    const QString url = emailSafe(item->sourceURLString());
    // Only a web address may be the target of a link a feed supplied.
    const QString target = TSIsWebURLString(item->sourceURLString()) ? url : QString(QLatin1String(""));
    if (emailIs<TSPost>(item) || emailIs<TSPicture>(item) || emailIs<TSAlbum>(item) || emailIs<TSVideo>(item)
        || emailIs<TSAudio>(item)) {
        const QString title = emailIs<TSPost>(item) ? item->title() : titleForItem(item);
        // A title with CJK characters is set without bold. Both formats take the same four values
        // in the same order, so a change to one has to be made in the other.
        const QString format = ts_containsCJKCharacters(title)
            ? QStringLiteral("<br />%@<br /><a href=\"%@\">%@</a><br /><br />%@")
            : QStringLiteral("<br /><strong>%@</strong><br /><a href=\"%@\">%@</a><br /><br />%@");
        return platform::format(format, emailSafe(title), target, url, footer());
    }
    if (const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item)) {
        const auto section = sectionItem->section();
        const QString name = section ? section->displayName() : QString();
        QString authorName;
        // Falls back to the user name when the author has no display name. If both are empty, even
        // a magazine gets the general section text, which needs no author.
        if (const auto author = section ? section->author() : nullptr)
            authorName = author->displayName().isEmpty() ? author->username() : author->displayName();
        if (section && section->isMagazine() && !authorName.isEmpty())
            return platform::format(emailText("CHECK_OUT_MAGAZINE_BY_USER_FORMAT"), emailSafe(name),
                emailSafe(authorName), target, url);
        return platform::format(emailText("CHECK_OUT_SECTION_FORMAT"), emailSafe(name), target, url);
    }
    if (const auto status = std::dynamic_pointer_cast<TSStatusUpdate>(item)) {
        // Builds finished HTML, with its values escaped here. For the user name "ann" it is a link
        // reading "@ann" when the service is "twitter", plain "ann" for others, and nothing
        // without a user name.
        QString handle = status->authorUsername().isEmpty()
            ? QString()
            : (status->serviceName() == QLatin1String("twitter")
                    ? platform::format(QStringLiteral("<a href=\"%@\">@%@</a>"),
                        TSIsWebURLString(status->authorURLString()) ? emailSafe(status->authorURLString())
                                                                    : QString(QLatin1String("")),
                        emailSafe(status->authorUsername()))
                    : emailSafe(status->authorUsername()));
        // The parentheses are added only around a handle that exists, so an author without a user
        // name does not leave an empty pair behind the name.
        if (!handle.isEmpty())
            handle = platform::format(QStringLiteral("(%@)"), handle);
        const QString name = status->authorDisplayName();
        const QString text = status->text();
        const QString nameBlock = ts_containsCJKCharacters(name)
            ? QStringLiteral("<div style=\"float:left;\">%@ %@</div>")
            : QStringLiteral("<div style=\"float:left;\"><strong>%@</strong> %@</div>");
        const QString textBlock = ts_containsCJKCharacters(text)
            ? QStringLiteral("<div style=\"padding-top: 10px; font-size: 16pt; \">\"%@\"</div>")
            : QStringLiteral(
                "<div style=\"padding-top: 10px; font-size: 16pt; font-family: Georgia;\">\"%@\"</div>");
        // The template is joined from fixed pieces alone and holds four places: name, handle, text
        // and footer. The arguments below have to follow that order when a piece is changed.
        const QString template_ = QStringLiteral("<br /><br /><div id=\"image-and-metadata\">") + nameBlock
            + QStringLiteral("<br /><div style=\"clear: both;\"></div></div>") + textBlock
            + QStringLiteral("<div style=\"padding-top: 24px;\">%@</div>");
        // The handle and the footer are already HTML and go in as they are; a second escaping
        // would show their tags to the reader. The name and the text are raw and are escaped here.
        return platform::format(template_, emailSafe(name), handle, emailSafe(text), footer());
    }
    return QString();
}
