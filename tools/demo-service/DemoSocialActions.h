#pragma once

#include "DemoContext.h"
#include "DemoRequest.h"

#include <QtCore/QJsonObject>

// One social method: reads the request and answers the reply dictionary, or sets the request's
// problem. The user is the path's id where the method has one, else the query's "userid".
class DemoSocialActions {
public:
    DemoSocialActions(DemoContext& context, DemoRequest& request, quint32 userId);

    QJsonObject like(bool liked);
    QJsonObject reply();
    QJsonObject removeReply();
    QJsonObject share();
    QJsonObject compose();
    QJsonObject commentary();
    QJsonObject follow(bool following);
    // The people a reader follows, the reader's followers, and people suggested to follow, as pages
    // of profile sections.
    enum class PeopleList { Following, Followers, Suggested };
    QJsonObject followList(PeopleList list);
    QJsonObject read(bool read);
    QJsonObject readAll();
    QJsonObject unreadCount();

private:
    // The "oid" of a known item; sets the problem when missing or unknown.
    QString knownItem();
    QJsonObject activityEntry(const QString& item);

    DemoContext& context_;
    DemoRequest& in_;
    quint32 userId_;
};
