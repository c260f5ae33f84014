/*
 * Checks that choosing an edition of the content guide takes effect at once but lasts only if its
 * guide can be fetched. The set-up writes a guide with three editions to disk, creates a section
 * manager from it and replaces the picker's download with a counter. The test then posts the
 * success or failure notification itself, in place of a real download, and reads the manager's
 * selected edition.
 */
#include "GuideTestSupport.h"

#include "guide/TSContentGuideEditionPickerViewController.h"

#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"

#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using guidetest::GuideTest;

class ContentGuideEditionPickerTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        // Two editions of one locale in different languages.
        ASSERT_TRUE(platform::writeFileAtomically(TSSectionManager::allSectionsFilePath(),
            "{\"editions\":[{\"currentEdition\":true,\"language\":\"en\",\"locale\":\"CA\",\"displayName\":"
            "\"Canada "
            "(English)\"},{\"language\":\"fr\",\"locale\":\"CA\",\"displayName\":\"Canada (français)\"},"
            "{\"language\":\"en\",\"locale\":\"\",\"displayName\":\"Nowhere\"}],"
            "\"sections\":[{\"groupid\":\"g\",\"title\":\"G\",\"sections\":[]}]}"));
        // The manager is created after the file is written, since its editions come from that
        // file. The count of 3 confirms that it was read.
        manager = TSSectionManager::create();
        ASSERT_EQ(manager->contentGuideEditions().size(), 3u);
        picker = std::make_shared<TSContentGuideEditionPickerViewController>(manager);
        picker->beginUpdatingSectionsJSON = [this] { ++downloads; };
    }
    QString selectedLanguage() const
    {
        return manager->selectedContentGuideEdition()[QStringLiteral("language")].toString();
    }

    std::shared_ptr<TSSectionManager> manager;
    std::shared_ptr<TSContentGuideEditionPickerViewController> picker;
    int downloads = 0;
};

TEST_F(ContentGuideEditionPickerTest, AnEditionSharingALocaleCanBeChosenAndStaysOnlyOnceItsGuideArrived)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    ASSERT_EQ(selectedLanguage(), QStringLiteral("en"));
    // Entry 1 is the French edition. It has the locale CA in common with the English one in use,
    // so the two can be told apart only by also comparing the language.
    const auto french = picker->editions()[1];
    picker->chooseEdition(french);
    EXPECT_EQ(selectedLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(downloads, 1);
    // The download fails: the edition before it comes back.
    center.post(kTSSectionsJSONDidUpdateFailedNotification);
    EXPECT_EQ(selectedLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(picker->isAwaitingEdition());
    // Chosen again, and this time the guide arrives: it stays.
    picker->chooseEdition(french);
    center.post(kTSSectionsJSONDidUpdateNotification);
    EXPECT_EQ(selectedLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(downloads, 2);
    // The edition in use, or one without a locale, changes nothing.
    picker->chooseEdition(french);
    // Entry 2 has an empty locale, so choosing it starts no download and the counter stays at 2.
    picker->chooseEdition(picker->editions()[2]);
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(selectedLanguage(), QStringLiteral("fr"));
}
