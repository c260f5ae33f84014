#pragma once

// Shared by the tests of the tablet root's usage events, full-screen web view, ads, social activity,
// lightboxes and item actions.

#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "support/RecordingUsage.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace adswebtest {

using testsupport::RecordingUsageService;
using testsupport::ScopedRecordingUsage;

inline std::shared_ptr<TSPost> adPost(const QString& id, const QString& url = QString())
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), id);
    if (!url.isEmpty())
        d.set(QStringLiteral("sourceURL"), url);
    return TSModelObject::createWithDictionary<TSPost>(d.build());
}

inline std::shared_ptr<TSFeed> feedWithSection(const QString& id)
{
    auto feed = std::make_shared<TSFeed>(id);
    feed->setSection(TSSection::sectionWithIdentifier(id));
    return feed;
}

} // namespace adswebtest
