/*
 * Builds small article graphs for tests: an article tied to one tweet, or to the second of two
 * linked flips. SetUp installs a commentary provider and TearDown clears it again. A test calls a
 * builder for the article, then reaches the updates behind it through the fixture's pointers.
 */
#pragma once

#include "HeaderSummaryTestSupport.h"
#include "items/AttributionTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "items/TSAttributionController.h"
#include "platform/base/Date.h"
#include "support/ExpectAssertions.h"

namespace summarytest {

// Articles shared and flipped by people, as the page summaries show them.
class SummaryTest : public attributiontest::AttributionTest {
protected:
    void SetUp() override
    {
        AttributionTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The item with remote id "tw" gets "3 likes"; the flips "f1" and "f2/x" get a null
        // string.
        TSAttributionController::setCommentaryProvider([](const std::shared_ptr<TSItem>& item) {
            return item->remoteID() == QStringLiteral("tw") ? QStringLiteral("3 likes") : QString();
        });
    }
    void TearDown() override
    {
        // The provider is installed through a static call, so without this it would outlast the
        // fixture.
        TSAttributionController::setCommentaryProvider(nullptr);
        AttributionTest::TearDown();
    }

    // An article with the title, shared by a tweet of Ana's ("tw").
    std::shared_ptr<TSItem> sharedArticle(const QString& id, const QString& title)
    {
        auto a = article(id, title);
        tweet = update(
            QStringLiteral("tw"), QStringLiteral("twitter"), QStringLiteral("ana"), QStringLiteral("Ana"));
        tweet->setPostedDate(platform::Date::now());
        refer(a, tweet);
        return a;
    }

    // An article flipped by Bo ("f2/x", into Cooking) from Ana's earlier flip ("f1", into Gardens).
    std::shared_ptr<TSItem> flippedArticle(const QString& id, const QString& title)
    {
        auto a = article(id, title);
        earlier = update(
            QStringLiteral("f1"), QStringLiteral("tessary"), QStringLiteral("ana"), QStringLiteral("Ana"));
        earlier->setSectionLinks({ magazine(QStringLiteral("mag/gardens"), QStringLiteral("Gardens")) });
        later = update(
            QStringLiteral("f2/x"), QStringLiteral("tessary"), QStringLiteral("bo"), QStringLiteral("Bo"));
        later->setSectionLinks({ magazine(QStringLiteral("mag/cooking"), QStringLiteral("Cooking")) });
        // Only the later flip is referred to the article here; the earlier one hangs off it
        // through this link.
        later->setOriginalFlipItem(earlier);
        refer(a, later);
        return a;
    }

    // Null until a builder runs; a second call to the same builder replaces the pointer.
    std::shared_ptr<TSStatusUpdate> tweet;
    std::shared_ptr<TSStatusUpdate> earlier;
    std::shared_ptr<TSStatusUpdate> later;
};

} // namespace summarytest
