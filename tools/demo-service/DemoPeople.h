#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// One reader of the demo service whom others can follow.
struct DemoPerson {
    QString userId;
    QString username;
    QString name;
    QString bio;
    QString flipsFrom; // the content section whose stories the person flips
    int firstFlip = 0; // where in it the person's flips start
};

// The demo service's readers besides the signed-in one: the followers every reader has, the people
// suggested to follow, and the people lists' pages. Fixed for the run; any thread.
class DemoPeople {
public:
    static const std::vector<DemoPerson>& everyone();
    // The person with that user identifier or user name, or null.
    static const DemoPerson* find(const QString& who);
    // The person's profile section as the service lists it.
    static QJsonObject profileSection(const DemoPerson& person, bool followed);
    // The person whose profile the feed identifier names ("tessary/user/<id or name>", its slash
    // either way), or null.
    static const DemoPerson* ofProfileFeed(const QString& feed);
    // One page of a list: the entries from the offset the page key names (none: the start), at
    // most limit of them (0: 20), with the next page's key while more remain and neverLoadMore at
    // the end.
    static QJsonObject page(const QJsonArray& entries, const QString& pageKey, quint32 limit);
};
