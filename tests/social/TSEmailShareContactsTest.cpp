// The friends cache behind the e-mail share's type-ahead: private to the user and holding only what
// completion reads.
#include "support/SocialTestSupport.h"

#include "model/TSSection.h"
#include "platform/base/JSON.h"
#include "social/TSEmailShareContacts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace socialtest;

namespace {

using TSEmailShareContactsTest = SocialTest;

// Writes a parsed friends answer to a file in a temporary folder, reads it back and turns its
// entries into contact sections, so writer, reader and section maker are checked on the same data.
// The raw bytes are searched before the parsed form is used, because a field that is stored but
// ignored by the reader would not show up later.
TEST_F(TSEmailShareContactsTest, TheCacheIsPrivateAndKeepsOnlyWhatCompletionReads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.json"));
    const auto answer = platform::JSON::parse(
        R"({"friends":[{"id":"12","email":"ann@example.com","realname":"Ann","phone":"555","token":"s3cret"},)"
        R"({"username":"bo","id":"13"},"junk"],"session":"abc"})",
        platform::JSON::Fragments::Refused);
    ASSERT_TRUE(TSEmailShareContacts::writeFriendsAnswer(answer, path));
    EXPECT_EQ(QFile::permissions(path)
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFileDevice::Permissions());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // One word stands for each kind of loss: values of unread fields (555, s3cret), a top-level
    // key (session) and an entry that is no object (junk).
    for (const char* dropped : { "555", "s3cret", "session", "junk" })
        EXPECT_FALSE(stored.contains(dropped)) << dropped;
    const auto back = TSEmailShareContacts::readFriendsAnswer(path);
    // Three entries went in and the bare string is gone, so elements 0 and 1 are Ann and bo.
    ASSERT_EQ(back.value(QStringLiteral("friends")).elements().size(), 2u);

    const auto ann = TSEmailShareContacts::sectionForFriendDictionary(
        back.value(QStringLiteral("friends")).elements()[0]);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->displayName(), QStringLiteral("Ann"));
    EXPECT_EQ(ann->identifier(),
        TSSection::syntheticSectionIdentifierForEmailAddress(QStringLiteral("ann@example.com")));
    const auto bo = TSEmailShareContacts::sectionForFriendDictionary(
        back.value(QStringLiteral("friends")).elements()[1]);
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->summary(), QStringLiteral("bo"));
    // A null value yields no section, not an empty one.
    EXPECT_FALSE(TSEmailShareContacts::sectionForFriendDictionary(platform::Value()));
}

} // namespace
