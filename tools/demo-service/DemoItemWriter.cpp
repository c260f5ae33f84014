/*
 * Builds the JSON dictionaries for stories, sections and comments out of the content's own
 * objects. An item starts with common fields, gets its author and social state, then the fields of
 * its kind, and last a hash over all of that. Franchises call back into the item method for their
 * members, and section stories into the section method. The writer keeps no state that changes:
 * likes, reads and comments are asked of the social store on each call, so the same story can come
 * out differently from one request to the next.
 */
#include "DemoItemWriter.h"

#include "DemoVideoPlayer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

// How long a video story's film runs.
constexpr int kFilmSeconds = 30;

// A missing key or a value that is not a string gives an empty string, so callers need no check of
// their own.
QString str(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// "Sky Writer" becomes "skywriter". Names that differ only in case or spaces come out the same,
// and so share one user name and one user id.
QString userName(const QString& displayName)
{
    QString name = displayName.toLower();
    name.remove(QLatin1Char(' '));
    return name;
}

// Each paragraph is escaped before it is wrapped, so a less-than sign in the shipped text shows as
// a character and cannot open a tag.
QString paragraphsHTML(const QJsonArray& paragraphs)
{
    QString html;
    for (const QJsonValue& p : paragraphs)
        html += QStringLiteral("<p>") + p.toString().toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

} // namespace

// The content and the social store are held by reference and have to outlive the writer. The base
// address is joined to paths that begin with a slash, so it is given without one at its end.
DemoItemWriter::DemoItemWriter(const DemoContent& content, const DemoSocialStore& social, QString baseURL)
    : content_(content)
    , social_(social)
    , baseURL_(std::move(baseURL))
{
}

quint32 DemoItemWriter::hashCode(const QJsonObject& dictionary)
{
    // QJsonObject keeps its keys sorted, so the text, and with it the code, does not depend on the
    // order in which fields were inserted.
    const QByteArray text = QJsonDocument(dictionary).toJson(QJsonDocument::Compact);
    quint32 hash = 2166136261u;
    // This is 32-bit FNV-1a. The cast keeps bytes above 127 from being sign-extended before the
    // XOR, and the unsigned product wraps by definition, so the result is the same on every
    // platform.
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A result of 0 is moved to 1, so no dictionary has the code 0.
    return hash == 0 ? 1 : hash;
}

QJsonObject DemoItemWriter::image(const QString& key) const
{
    // The addresses are built from the key alone without a lookup, so a key the content does not
    // know still gets a full dictionary. Callers that care ask the content first, as the section
    // method does.
    const QString base = baseURL_ + QStringLiteral("/v1/images/") + key + QLatin1Char('/');
    return QJsonObject {
        { QStringLiteral("smallURL"), base + QStringLiteral("240x160.jpg") },
        { QStringLiteral("mediumURL"), base + QStringLiteral("640x427.jpg") },
        { QStringLiteral("largeURL"), base + QStringLiteral("1600x1067.jpg") },
        { QStringLiteral("original_width"), 1600 },
        { QStringLiteral("original_height"), 1067 },
    };
}

void DemoItemWriter::addAuthor(QJsonObject& out, const QString& author) const
{
    // Without an author the dictionary gets no user id, picture or section link at all, rather
    // than empty ones.
    if (author.isEmpty())
        return;
    // The id below comes from the user name, so it needs no table and is the same on each run. The
    // 16-bit checksum is folded into 5000 to 9999: a checksum of 12345 leaves 2345 and gives id
    // 7345. Different names can fold to the same id.
    const QString username = userName(author);
    // Each writer is a reader of the service too, with a profile others can open and follow.
    const QString userId = QString::number(5000 + qChecksum(username.toUtf8()) % 5000);
    out.insert(QStringLiteral("authorDisplayName"), author);
    out.insert(QStringLiteral("authorUsername"), username);
    out.insert(QStringLiteral("authorRemoteid"), username);
    out.insert(QStringLiteral("userid"), userId);
    const QString key = content_.authorPictureKey(author);
    if (!key.isEmpty())
        out.insert(QStringLiteral("authorImage"), image(key));
    // The link opens the author's profile and repeats the id and names written above. The "%2F" is
    // an escaped slash; the id is appended with +, since arg() would read "%2" as a place marker.
    QJsonObject link { { QStringLiteral("type"), QStringLiteral("author") },
        { QStringLiteral("remoteid"), QStringLiteral("tessary/user%2F") + userId },
        { QStringLiteral("title"), author }, { QStringLiteral("service"), QStringLiteral("tessary") },
        { QStringLiteral("feedType"), QStringLiteral("profile") },
        { QStringLiteral("canAddToTessary"), true },
        { QStringLiteral("author"),
            QJsonObject { { QStringLiteral("userid"), userId },
                { QStringLiteral("authorUsername"), username },
                { QStringLiteral("authorDisplayName"), author } } } };
    if (!key.isEmpty())
        link.insert(QStringLiteral("image"), image(key));
    out.insert(QStringLiteral("sectionLinks"), QJsonArray { link });
}

void DemoItemWriter::addSocial(QJsonObject& out, const QJsonObject& item, quint32 userId) const
{
    const QString id = str(item, "id");
    const bool liked = social_.isLiked(userId, id);
    // Counts add what the content ships to what readers did since: 3 shipped comments and 1 in the
    // store make 4. The counts are for all readers, while "isLiked" and "isRead" are for this user
    // alone.
    const int shipped = item.value(QLatin1String("comments")).toArray().size();
    out.insert(QStringLiteral("service"), QStringLiteral("tessary"));
    out.insert(
        QStringLiteral("likeCount"), item.value(QLatin1String("likeCount")).toInt() + social_.likesAdded(id));
    out.insert(QStringLiteral("commentCount"), shipped + static_cast<int>(social_.comments(id).size()));
    out.insert(QStringLiteral("shareCount"), social_.shares(id));
    out.insert(QStringLiteral("isLiked"), liked);
    out.insert(QStringLiteral("isRead"), social_.isRead(userId, id));
    // These permissions are the same for every item and user; none depends on the kind or on the
    // state above.
    for (const char* can : { "canLike", "canUnlike", "canReply", "canShare", "canShareLink", "canRead",
             "canUnread", "canFetchCommentary" })
        out.insert(QLatin1String(can), true);
}

QJsonObject DemoItemWriter::item(const QJsonObject& item, quint32 userId) const
{
    const QString id = str(item, "id");
    const QString kind = str(item, "kind");
    // These fields, the author and the social state are common to all kinds and go in before the
    // kind is looked at.
    QJsonObject out {
        { QStringLiteral("id"), id },
        { QStringLiteral("dateCreated"), item.value(QLatin1String("dateCreated")) },
        { QStringLiteral("sourceURL"), baseURL_ + QStringLiteral("/articles/") + id },
        { QStringLiteral("hostDisplayName"), QStringLiteral("Tessary Demo") },
    };
    addAuthor(out, str(item, "author"));
    addSocial(out, item, userId);
    if (kind == QLatin1String("post")) {
        const QJsonArray paragraphs = item.value(QLatin1String("paragraphs")).toArray();
        out.insert(QStringLiteral("type"), QStringLiteral("post"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("excerptText"), str(item, "excerpt"));
        out.insert(QStringLiteral("rssText"), paragraphsHTML(paragraphs));
        // A story that came in while the service runs shows the picture of the story it was made from.
        out.insert(QStringLiteral("inlineImage"), image(item.value(QLatin1String("pictureOf")).toString(id)));
    } else if (kind == QLatin1String("status")) {
        out.insert(QStringLiteral("type"), QStringLiteral("status"));
        out.insert(QStringLiteral("text"), str(item, "text"));
    } else if (kind == QLatin1String("image")) {
        out.insert(QStringLiteral("type"), QStringLiteral("image"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("text"), str(item, "caption"));
        out.insert(QStringLiteral("image"), image(id));
    } else if (kind == QLatin1String("album")) {
        QJsonArray pictures;
        const QJsonArray shipped = item.value(QLatin1String("pictures")).toArray();
        for (qsizetype i = 0; i < shipped.size(); ++i) {
            // An album's pictures have no ids of their own, so the position makes one: the first
            // of album "lake" is "lake-p0". Reordering the shipped pictures therefore changes
            // which caption goes with which key.
            const QString key = QStringLiteral("%1-p%2").arg(id).arg(i);
            pictures.append(QJsonObject { { QStringLiteral("type"), QStringLiteral("image") },
                { QStringLiteral("id"), key },
                { QStringLiteral("title"), str(shipped.at(i).toObject(), "caption") },
                { QStringLiteral("image"), image(key) } });
        }
        out.insert(QStringLiteral("type"), QStringLiteral("album"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("items"), pictures);
        out.insert(QStringLiteral("totalCount"), pictures.size());
    } else if (kind == QLatin1String("video")) {
        // One dictionary serves as image and poster, and its large address also as the poster
        // frame and the picture in the player.
        const QJsonObject poster = image(id);
        out.insert(QStringLiteral("type"), QStringLiteral("video"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("text"), str(item, "caption"));
        out.insert(QStringLiteral("image"), poster);
        out.insert(QStringLiteral("posterImage"), poster);
        out.insert(QStringLiteral("posterFrameURL"), poster.value(QLatin1String("largeURL")));
        out.insert(QStringLiteral("videoSiteURL"), baseURL_ + QStringLiteral("/articles/") + id);
        out.insert(QStringLiteral("videoID"), id);
        // The shipped content holds no films: the story's picture plays as one in the service's
        // own player markup.
        out.insert(QStringLiteral("videoEmbedHTML"),
            demoVideoPlayerHTML(
                str(item, "title"), poster.value(QLatin1String("largeURL")).toString(), kFilmSeconds));
    } else if (kind == QLatin1String("audio")) {
        out.insert(QStringLiteral("type"), QStringLiteral("audio"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("description"), str(item, "caption"));
        out.insert(QStringLiteral("artist"), str(item, "author"));
        out.insert(QStringLiteral("duration"), item.value(QLatin1String("duration")));
        out.insert(QStringLiteral("audioURL"),
            baseURL_ + QStringLiteral("/v1/media/") + id + QStringLiteral(".wav"));
        out.insert(QStringLiteral("audioType"), QStringLiteral("TSAudioTypePodcast"));
        out.insert(QStringLiteral("albumArtImage"), image(id));
    } else if (kind == QLatin1String("section")) {
        const DemoSection* target = content_.section(str(item, "target"));
        out.insert(QStringLiteral("type"), QStringLiteral("section"));
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("text"), str(item, "caption"));
        // When the target names no known section, the item still goes out with its title and text,
        // just without "section".
        if (target)
            out.insert(QStringLiteral("section"), section(*target));
    } else if (kind == QLatin1String("franchise")) {
        QJsonArray members;
        // Members the content does not know are left out, so "totalCount" counts those written.
        // The parameter hides the method's name, hence "this->". A franchise must not lead back to
        // itself through its members, as nothing here would end the recursion.
        for (const QJsonValue& member : item.value(QLatin1String("members")).toArray())
            if (const auto m = content_.item(member.toString()))
                members.append(this->item(*m, userId));
        out.insert(QStringLiteral("type"), QStringLiteral("group"));
        out.insert(QStringLiteral("groupType"), QStringLiteral("franchise"));
        out.insert(QStringLiteral("franchiseId"), id);
        out.insert(QStringLiteral("title"), str(item, "title"));
        out.insert(QStringLiteral("items"), members);
        out.insert(QStringLiteral("totalCount"), members.size());
        out.insert(QStringLiteral("showNumbers"), true);
    } else {
        // A kind not handled above passes through as the type, with the common fields only.
        out.insert(QStringLiteral("type"), kind);
    }
    // This has to come last, as a field added afterwards would not be covered. Social state is
    // included, so a like or a read changes the code, and a changed member changes its
    // franchise's. The wide cast keeps codes above 2147483647 positive.
    out.insert(QStringLiteral("hashCode"), static_cast<qint64>(hashCode(out)));
    return out;
}

QJsonObject DemoItemWriter::section(const DemoSection& section) const
{
    // The first story lends the section its picture; an empty section has no key and gets no
    // "imageURL".
    const QString key = section.items.isEmpty() ? QString() : str(section.items.first().toObject(), "id");
    QJsonObject out {
        { QStringLiteral("remoteid"), section.identifier },
        { QStringLiteral("title"), section.title },
        { QStringLiteral("description"), section.description },
        { QStringLiteral("service"),
            section.partner.isEmpty() ? QStringLiteral("tessary") : section.partner },
    };
    // A partner's section shows the partner's logotype in place of its title.
    if (!section.partner.isEmpty())
        out.insert(QStringLiteral("showLogotypeImage"), true);
    // A first story without a picture, such as a plain status, would otherwise leave the section
    // with an address that leads nowhere.
    if (!key.isEmpty() && content_.picture(key))
        out.insert(QStringLiteral("imageURL"), image(key).value(QLatin1String("mediumURL")));
    if (section.magazine)
        out.insert(QStringLiteral("magazine"), true);
    return out;
}

QJsonObject DemoItemWriter::comment(const DemoComment& comment) const
{
    QJsonObject out {
        { QStringLiteral("type"), QStringLiteral("comment") },
        { QStringLiteral("id"), comment.identifier },
        { QStringLiteral("text"), comment.text },
        { QStringLiteral("dateCreated"), comment.time },
        { QStringLiteral("service"), QStringLiteral("tessary") },
    };
    // The author goes in the same way as for items, so a commenter has the same id and profile
    // link as a writer of that name.
    addAuthor(out, comment.author);
    return out;
}
