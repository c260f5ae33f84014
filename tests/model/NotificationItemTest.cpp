/*
 * Builds notification items from JSON and checks how the type word decides what the text means,
 * what happens to unknown words, and where titles and content come from. Most items are also
 * reread from their written form, since a text already split into actor and comment has to come
 * back unchanged.
 */
#include "ItemKindsTestSupport.h"

#include "model/TSNotification.h"

using modeltest::json;
using platform::Value;

namespace {

using NotificationItemTest = kindstest::KindsTest;

TEST_F(NotificationItemTest, CommentKindsSplitTheActorFromTheComment)
{
    struct Row {
        const char* json;
        const char* text; // null: unset
        const char* comment;
    };
    // The same text gives two results: for "comment" it is split at the colon, for "like" it stays
    // whole. A comment given under its own key is taken as it is, with or without a text.
    const Row rows[] = {
        { R"({"notificationType": "comment", "text": "Ana: so good"})", "Ana", "so good" },
        { R"({"notificationType": "like", "text": "Ana: so good"})", "Ana: so good", nullptr },
        { R"({"notificationType": "commentMention", "text": "Ana mentioned you", "comment": "hey"})",
            "Ana mentioned you", "hey" },
        { R"({"notificationType": "commentSamePost", "comment": "me too"})", nullptr, "me too" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Type and id are added here to keep the rows short.
        Value::Dictionary dictionary(json(row.json));
        dictionary.set(QStringLiteral("type"), QStringLiteral("notification"));
        dictionary.set(QStringLiteral("id"), QStringLiteral("n"));
        const auto note = std::dynamic_pointer_cast<TSNotification>(build(Value(dictionary)));
        ASSERT_TRUE(note) << row.json;
        // Qt compares a null and an empty string as equal, so an unset text may be either.
        EXPECT_EQ(note->text(), row.text ? QString::fromUtf8(row.text) : QString()) << row.json;
        EXPECT_EQ(note->comment(), row.comment ? QString::fromUtf8(row.comment) : QString()) << row.json;

        const auto again = reread<TSNotification>(*note);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->notificationType(), note->notificationType());
        EXPECT_EQ(again->text(), note->text());
        EXPECT_EQ(again->comment(), note->comment());
    }
}

TEST_F(NotificationItemTest, UnknownWordsReadAsUnknownAndAreWrittenSo)
{
    // The second word differs from a known one in its capital letter alone, so matching must
    // respect case.
    for (const char* word : { "poke", "Comment" }) {
        // The temporary byte array lives until the end of this full expression, long enough for
        // buildAs to read the pointer.
        const auto note = buildAs<TSNotification>(
            QStringLiteral(R"({"type": "activity", "id": "n", "notificationType": "%1"})")
                .arg(QLatin1String(word))
                .toUtf8()
                .constData());
        EXPECT_EQ(note->notificationType(), TSNotification::kTSNotificationTypeUnknown) << word;
        EXPECT_EQ(note->dictionaryValueIncludingAllReferredByItems(true)
                      .value(QStringLiteral("notificationType"))
                      .toString(),
            "unknown");
    }
    EXPECT_EQ(TSNotification::notificationTypeForString(QStringLiteral("sharedwith")), 8);
    EXPECT_EQ(TSNotification::stringForNotificationType(9), "notification");
}

TEST_F(NotificationItemTest, SectionTitleFallsBackToTheFirstLinkAndContentFollowsTheReferringItem)
{
    // No section title is given, so it has to come from the first link. The content title is a
    // number and is read as "7"; the content image is a string, not a dictionary, and gives no
    // image.
    const auto note
        = buildAs<TSNotification>(R"({"type": "notification", "id": "n", "notificationType": "follow",
        "text": "Bo followed Art", "sectionLinks": [{"remoteid": "tessary/m%2F1", "title": "Art", "type": "magazine"}],
        "contentTitle": 7, "contentImage": "https://not/a/dictionary",
        "referredByItems": [{"type": "web", "id": "about"}]})");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->sectionTitle(), "Art");
    EXPECT_EQ(note->originalContentTitle(), "7");
    EXPECT_FALSE(note->originalContentImage());
    // The given content title stays available as the original one, while contentTitle answers with
    // the notification's own text.
    EXPECT_EQ(note->contentTitle(), "Bo followed Art");
    ASSERT_TRUE(note->contentItem());
    EXPECT_EQ(note->contentItem()->remoteID(), "about");
    const auto again = reread<TSNotification>(*note);
    EXPECT_EQ(again->sectionTitle(), "Art");
    EXPECT_EQ(again->originalContentTitle(), "7");
}

} // namespace
