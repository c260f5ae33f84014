#pragma once

#include "DemoContent.h"

#include <QtCore/QJsonObject>

#include <vector>

// The reader's activity list: a few made-up people following the reader, liking, commenting on and
// flipping into the demo's sections. The same entries every run, newest first.
class DemoNotifications {
public:
    // The identifier the reader asks for, as it sends it.
    static const QString& feedIdentifier();
    // Whether a requested feed is the activity list, however its slashes came.
    static bool isNotificationsFeed(const QString& asked);
    static std::vector<QJsonObject> entries(const DemoContent& content);
    static constexpr int kEntryCount = 5;
};
