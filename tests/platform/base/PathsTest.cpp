/*
 * Checks where the home folders resolve and how files are read and written whole. The folder test
 * needs TESSARY_HOME set in the environment, and it swaps a process-wide home that has to be put
 * back. The file tests work in temporary folders that are removed when each test ends.
 */
#include "platform/base/Paths.h"
#include "platform/base/FileIO.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::Paths;

TEST(Paths, HomeFoldersLiveUnderTheTestHome)
{
    const QString home = qEnvironmentVariable("TESSARY_HOME");
    // With an empty home the expected paths would shrink to "/Documents" and the like, so the test
    // stops here.
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(Paths::documents(), home + "/Documents");
    EXPECT_EQ(Paths::library(), home + "/Library");
    EXPECT_EQ(Paths::caches(), home + "/Library/Caches");
    EXPECT_EQ(Paths::tmp(), home + "/tmp");
    EXPECT_TRUE(QFileInfo(Paths::caches()).isDir());

    QTemporaryDir other;
    Paths::setHomeForTesting(other.path());
    EXPECT_EQ(Paths::documents(), other.path() + "/Documents");
    // An empty home drops the override; otherwise later tests would resolve their paths inside a
    // deleted folder.
    Paths::setHomeForTesting(QString());
    EXPECT_EQ(Paths::documents(), home + "/Documents");
}

TEST(FileIO, AtomicWriteReplacesAndCreatesFolders)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a/b/file.bin";
    QString error;
    ASSERT_TRUE(platform::writeFileAtomically(path, "first", &error)) << error.toStdString();
    ASSERT_TRUE(platform::writeFileAtomically(path, "second"));
    QByteArray data;
    ASSERT_TRUE(platform::readFile(path, &data));
    EXPECT_EQ(data, "second");
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(dir.path() + "/a/b").entryList(QDir::Files).size(), 1);
}

TEST(FileIO, FailuresAreReportedNotHidden)
{
    QTemporaryDir dir;
    QByteArray data;
    QString error;
    EXPECT_FALSE(platform::readFile(dir.path() + "/missing", &data, &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder where the file should go cannot be replaced by a file.
    QDir().mkpath(dir.path() + "/occupied");
    EXPECT_FALSE(platform::writeFileAtomically(dir.path() + "/occupied", "x", &error));
}
