/*
 * Exercises one keychain file end to end inside a fresh temporary directory. Secrets go in through
 * one Keychain object, are changed through a second one on the same path, and are read again after
 * the file's mode is widened and its contents ruined. The steps share that file, so their order
 * matters: later expectations rest on what earlier lines left on disk.
 */
#include "platform/base/Keychain.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    // The mask drops the file-type bits, so a regular file with st_mode 0100600 compares as 0600.
    return info.st_mode & 0777;
}

TEST(KeychainTest, KeepsSecretsInAFileOnlyItsOwnerCanRead)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The test never creates "Private", so the first write has to, with the 0700 mode checked
    // below.
    platform::Keychain keychain(home.filePath(QStringLiteral("Private/Keychain.plist")));
    EXPECT_TRUE(keychain.secret(QStringLiteral("svc"), QStringLiteral("a")).isNull());

    ASSERT_TRUE(keychain.setSecret("one", QStringLiteral("svc"), QStringLiteral("a")));
    ASSERT_TRUE(keychain.setSecret("two", QStringLiteral("svc"), QStringLiteral("b")));
    EXPECT_FALSE(keychain.setSecret("x", QString(), QStringLiteral("a")));
    EXPECT_EQ(keychain.secret(QStringLiteral("svc"), QStringLiteral("a")), "one");
    EXPECT_EQ(modeOf(keychain.path()), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(keychain.path()).absolutePath()), 0700u);

    // Another keychain on the same file sees the same secrets.
    platform::Keychain reopened(keychain.path());
    EXPECT_EQ(reopened.secret(QStringLiteral("svc"), QStringLiteral("b")), "two");
    EXPECT_TRUE(reopened.removeSecret(QStringLiteral("svc"), QStringLiteral("a")));
    // The removal went through the other object, so this one cannot answer from contents it loaded
    // earlier.
    EXPECT_TRUE(keychain.secret(QStringLiteral("svc"), QStringLiteral("a")).isNull());
    EXPECT_EQ(keychain.secret(QStringLiteral("svc"), QStringLiteral("b")), "two");

    // A file others could read is narrowed at the next access; a damaged one reads as empty.
    ::chmod(QFile::encodeName(keychain.path()).constData(), 0644);
    EXPECT_EQ(keychain.secret(QStringLiteral("svc"), QStringLiteral("b")), "two");
    EXPECT_EQ(modeOf(keychain.path()), 0600u);
    QFile damaged(keychain.path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a property list");
    damaged.close();
    EXPECT_TRUE(keychain.secret(QStringLiteral("svc"), QStringLiteral("b")).isNull());
    EXPECT_TRUE(keychain.setSecret("three", QStringLiteral("svc"), QStringLiteral("c")));
    EXPECT_EQ(keychain.secret(QStringLiteral("svc"), QStringLiteral("c")), "three");
}

} // namespace
