#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "user/TSServiceManager.h"

#include "foundation/TSStringManager.h"
#include "model/TSFeedTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every file the configuration updater downloads must land where the code that reads it looks: a
// file written anywhere else is downloaded for nothing and the shipped copy stays in use for ever.
// The test sits here, with the user layer, because the highest of the readers lives in it.
TEST(ConfigDownloadPathsTest, EveryDownloadedFileLandsWhereItsReaderLooks)
{
    const auto paths = TSConfigUpdater::filePaths();
    struct Row {
        const char* name;
        QString written;
        QString read;
    };
    const Row rows[] = {
        { "services", paths.services, TSServiceManager::allServicesFilePath() },
        { "content guide", paths.contentGuide, TSSectionManager::allSectionsFilePath() },
        { "popular searches", paths.popularSearches, TSSectionManager::popularSearchesFilePath() },
        { "dynamic strings", paths.dynamicStrings, TSStringManager::dynamicStringsFilePath() },
        { "article template", paths.feedTemplateHTML, TSFeedTemplate::feedTemplateHTMLPath() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.written.isEmpty());
        EXPECT_EQ(row.written, row.read);
    }
    // The hints have no reader yet; their file keeps its own name beside the others.
    EXPECT_TRUE(paths.hints.endsWith(QStringLiteral("/hints.json")));
}

} // namespace
