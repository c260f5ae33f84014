/*
 * Gathers a snapshot of the program's state into a report and turns reports into dictionaries and
 * back. issueReportWithItem fills a new report in one pass and sends the item, feed, settings and
 * request data through issueReportRedacted before they become text. dictionaryValue and
 * updateWithDictionary walk the same key table, so a text listed there is written and read under
 * one key. setProjectKey ties the project to a default priority, and projectName looks the
 * project's title up in a bundled property list.
 */
#include "settings/TSIssueReport.h"

#include "settings/TSNetworkLogger.h"

#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/StringUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/PropertyList.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

using platform::Value;

namespace {

// The dictionary form's keys of the texts, in the order they are written.
struct IssueReportTextKey {
    const char* key;
    // A pointer to member lets one loop read or write any of the texts, so a text needs only a
    // table row to be stored.
    QString TSIssueReport::*field;
};
// The keys end up in saved queue files, so renaming one makes a report saved earlier lose that
// text when it is read back. A key may differ from its field's name, as "notificationsFeed" does
// from notificationsFeedDescription.
const IssueReportTextKey kIssueReportTextKeys[] = {
    { "issueJIRAURLString", &TSIssueReport::issueJIRAURLString },
    { "remoteID", &TSIssueReport::remoteID },
    { "remoteKey", &TSIssueReport::remoteKey },
    { "partnerID", &TSIssueReport::partnerID },
    { "itemRemoteID", &TSIssueReport::itemRemoteID },
    { "feedID", &TSIssueReport::feedID },
    { "articleURLString", &TSIssueReport::articleURLString },
    { "sourceURLString", &TSIssueReport::sourceURLString },
    { "summary", &TSIssueReport::summary },
    { "description", &TSIssueReport::reportDescription },
    { "configurationDescription", &TSIssueReport::configurationDescription },
    { "userDefaultsDescription", &TSIssueReport::userDefaultsDescription },
    { "windowRecursiveDescription", &TSIssueReport::windowRecursiveDescription },
    { "itemDescription", &TSIssueReport::itemDescription },
    { "feedDescription", &TSIssueReport::feedDescription },
    { "notificationsFeed", &TSIssueReport::notificationsFeedDescription },
    { "reporterUsername", &TSIssueReport::reporterUserName },
    { "localeIdentifier", &TSIssueReport::localeIdentifier },
    { "hintUsage", &TSIssueReport::hintUsageDescription },
    { "recentLog", &TSIssueReport::recentLog },
    { "backendRequestLog", &TSIssueReport::backendRequestLog },
    { "otherRequestLog", &TSIssueReport::otherRequestLog },
    { "persistentScreenshotPath", &TSIssueReport::persistentScreenShotPath },
    { "fileToken", &TSIssueReport::fileToken },
};

// Keys whose values are secrets wherever they sit in the settings.
bool issueReportIsSecretKey(const QString& key)
{
    // The words match anywhere in a key and in any case, so "accessToken" counts as secret and so
    // does a plain "sessionCount". Hiding too much is accepted here. The expression is static
    // because the check runs for every dictionary key at every depth.
    static const QRegularExpression secret(
        QStringLiteral("password|passwd|token|secret|cookie|session|credential|authori[sz]ation|oauth"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(key).hasMatch();
}

// Builds a redacted copy by walking down dictionaries and arrays; the value passed in is not
// changed. For example, a dictionary "user" holding "name" and "authToken" keeps its shape and its
// name, while the token's value becomes "REDACTED".
Value issueReportRedacted(const Value& value)
{
    if (value.isDictionary()) {
        platform::Value::Dictionary copy;
        // A secret key hides its whole value, whatever its type: a dictionary stored under
        // "session" becomes the one word, and nothing inside it is visited.
        for (const auto& [key, element] : value.entries())
            copy.set(key,
                issueReportIsSecretKey(key) ? Value(QStringLiteral("REDACTED"))
                                            : issueReportRedacted(element));
        return copy.build();
    }
    if (value.isArray()) {
        platform::Value::Array copy;
        for (const Value& element : value.elements())
            copy.append(issueReportRedacted(element));
        return copy.build();
    }
    // A string under a harmless key may still be an address that carries secrets in its
    // parameters, so it is filtered too.
    if (value.isString())
        return Value(ts_stringByRedactingSensitiveURLParameters(value.toString()));
    // Raw bytes are replaced by their length, so 12 bytes read "<12 bytes>". This keeps their
    // contents out and gives the JSON writer a plain string.
    if (value.isData())
        return Value(QStringLiteral("<%1 bytes>").arg(value.toData().size()));
    return value;
}

// An invalid value gives a null string rather than some text for "nothing", and dictionaryValue
// then leaves that key out.
QString issueReportPretty(const Value& value)
{
    return value.isValid() ? ts_jsonStringPrettyPrinted(issueReportRedacted(value)) : QString();
}

// Writes a view before its subviews, one line each, with three spaces per level: a view at depth 2
// starts with six spaces and then the bar.
void issueReportDescribeView(const platform::View& view, int depth, QStringList& lines)
{
    lines << QString(depth * 3, QLatin1Char(' ')) + QStringLiteral("| ") + view.description();
    for (const auto& subview : view.subviews())
        issueReportDescribeView(*subview, depth + 1, lines);
}

Value issueReportProjects()
{
    // The lambda runs once, on the first call, and its result is kept for the rest of the run. A
    // missing or unreadable file is therefore kept as an invalid value too and is not tried again.
    static const Value projects = [] {
        const QString path = platform::Bundle::mainBundle()->pathForResource(
            QStringLiteral("issue-report-projects"), QStringLiteral("plist"));
        QByteArray data;
        return path.isEmpty() || !platform::readFile(path, &data) ? Value()
                                                                  : platform::PropertyList::read(data);
    }();
    return projects;
}

} // namespace

// The Id128 form is 32 hexadecimal digits without braces or hyphens, so the token can go into a
// file name as it stands.
TSIssueReport::TSIssueReport()
    : fileToken(QUuid::createUuid().toString(QUuid::Id128))
{
}

TSIssueReport::~TSIssueReport() = default;

QString TSIssueReport::description() const
{
    return platform::Object::description() + QStringLiteral(" summary:%1;").arg(summary)
        + QStringLiteral(" url:%1;").arg(issueJIRAURLString);
}

Value TSIssueReport::redactedValue(const Value& value)
{
    return issueReportRedacted(value);
}

QString TSIssueReport::redactedDefaultsDescription(const Value& defaults)
{
    return issueReportPretty(defaults);
}

// A null item or feed is allowed and leaves its texts null. The remaining state is gathered either
// way.
std::shared_ptr<TSIssueReport> TSIssueReport::issueReportWithItem(const std::shared_ptr<TSItem>& item,
    bool selected, const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::Image>& screenshot,
    const QString& recentLog)
{
    auto report = std::make_shared<TSIssueReport>();
    report->type_ = kTypeBug;
    report->priority_ = 6;
    report->reproducibility_ = kReproducibilityNotSure;
    QString project;
    // All three conditions are needed for "AML": an item, its magazine address and the selection.
    // Otherwise the kind of device decides the project.
    if (item && !item->sourceMagazineURLString().isEmpty() && selected)
        project = QStringLiteral("AML");
    else
        project = platform::DeviceInfo::current()->isPhone() ? QStringLiteral("IPH") : QStringLiteral("IPA");
    // This has to follow the assignment of priority_ above, because a change of project writes the
    // project's own default: "AML" turns the 6 into 3.
    report->setProjectKey(project);
    if (item) {
        report->itemRemoteID = item->remoteID();
        const Value article = item->article();
        if (article.isDictionary()) {
            report->partnerID = article.value(QStringLiteral("partnerID")).toString();
            report->articleURLString = article.value(QStringLiteral("url")).toString();
        }
        report->sourceURLString = item->sourceURLString();
        report->itemDescription = issueReportPretty(item->dictionaryValue());
    }
    if (feed) {
        if (const auto section = feed->section())
            report->feedID = section->identifier();
        report->feedDescription = issueReportPretty(feed->debugDictionary());
    }
    const auto source = TSItemSource::defaultSource();
    const auto sections = TSSectionManager::defaultManager();
    if (source && sections) {
        if (const auto notifications = sections->allNotificationsSection()) {
            const auto notificationsFeed = source->feedForSection(notifications);
            // An empty notifications feed is left out, so its text stays null and no attachment is
            // made for it.
            if (notificationsFeed && !notificationsFeed->items().empty())
                report->notificationsFeedDescription
                    = issueReportPretty(notificationsFeed->debugDictionary());
        }
    }
    if (const auto user = TSUser::currentUserIfLoaded())
        report->configurationDescription = ts_stringByRedactingSensitiveURLParameters(user->description());
    report->userDefaultsDescription
        = redactedDefaultsDescription(platform::UserDefaults::standard()->dictionaryRepresentation());
    QStringList windows;
    // Each window starts its own tree at depth 0, and the trees follow one another in the
    // application's window order.
    for (const auto& window : platform::Application::shared().windows()) {
        QStringList lines;
        issueReportDescribeView(*window, 0, lines);
        windows << lines.join(QLatin1Char('\n'));
    }
    report->windowRecursiveDescription = windows.join(QLatin1Char('\n'));
    if (const auto usage = TSUsageLogger::sharedLoggerIfCreated())
        report->hintUsageDescription = ts_jsonString(usage->localUsageIssueReportDictionary());
    report->recentLog = ts_stringByRedactingSensitiveURLParameters(recentLog);
    // Redaction goes by key names, so it must run on the structured value before it is flattened
    // into JSON text.
    report->backendRequestLog
        = ts_jsonString(issueReportRedacted(TSNetworkLogger::sharedBackendLogger()->dictionaries()));
    report->otherRequestLog
        = ts_jsonString(issueReportRedacted(TSNetworkLogger::sharedGeneralLogger()->dictionaries()));
    QByteArray guide;
    if (platform::readFile(TSSectionManager::allSectionsFilePath(), &guide))
        report->contentGuideJSON = QString::fromUtf8(guide);
    report->screenshot_ = screenshot;
    report->localeIdentifier = platform::DeviceInfo::current()->localeIdentifier();
    return report;
}

std::shared_ptr<TSIssueReport> TSIssueReport::createWithDictionary(const Value& dictionary)
{
    auto report = std::make_shared<TSIssueReport>();
    report->updateWithDictionary(dictionary);
    return report;
}

// Replaces the listed texts rather than merging them: a key that is missing or holds something
// other than a string sets its field to null, even if the report had a text there before.
void TSIssueReport::updateWithDictionary(const Value& dictionary)
{
    type_ = dictionary.value(QStringLiteral("issuetype")).toInt32();
    priority_ = dictionary.value(QStringLiteral("priority")).toInt32();
    reproducibility_ = dictionary.value(QStringLiteral("reproducibility")).toInt32();
    for (const auto& row : kIssueReportTextKeys) {
        const Value value = dictionary.value(QLatin1String(row.key));
        this->*row.field = value.isString() ? value.toString() : QString();
    }
    // A form without a token gets a new one, because the queue tells reports apart by token and
    // names their screenshot files with it.
    if (fileToken.isEmpty())
        fileToken = QUuid::createUuid().toString(QUuid::Id128);
    setProjectKey(dictionary.value(QStringLiteral("project")).toString());
    metadataUploaded_ = dictionary.value(QStringLiteral("metadataUploaded")).toBool();
}

Value TSIssueReport::dictionaryValue() const
{
    platform::Value::Dictionary dictionary;
    dictionary.set(QStringLiteral("issuetype"), Value(std::int64_t(type_)));
    dictionary.set(QStringLiteral("priority"), Value(std::int64_t(priority_)));
    dictionary.set(QStringLiteral("reproducibility"), Value(std::int64_t(reproducibility_)));
    if (!projectKey_.isNull())
        dictionary.set(QStringLiteral("project"), Value(projectKey_));
    // Only null texts are skipped. An empty text is written, so the difference between "never set"
    // and "set to nothing" survives a round trip.
    for (const auto& row : kIssueReportTextKeys)
        if (!(this->*row.field).isNull())
            dictionary.set(QLatin1String(row.key), Value(this->*row.field));
    dictionary.set(QStringLiteral("metadataUploaded"), Value(metadataUploaded_));
    return dictionary.build();
}

void TSIssueReport::setProjectKey(const QString& key)
{
    // Qt treats a null and an empty string as equal, so the second test is needed to notice a
    // change between them. Returning early also keeps a priority chosen by hand when the same
    // project is set again.
    if (key == projectKey_ && key.isNull() == projectKey_.isNull())
        return;
    projectKey_ = key;
    priority_ = key == QLatin1String("AML") ? 3 : 6;
}

// "values" and "valueTitles" are parallel lists: the index at which the key is found in the first
// picks the title from the second, so both must keep the same order. An unknown key raises an
// assertion failure and gives a null string.
QString TSIssueReport::projectName() const
{
    const Value projects = issueReportProjects();
    const auto& values = projects.value(QStringLiteral("values")).elements();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].isString() && values[i].toString() == projectKey_)
            return projects.value(QStringLiteral("valueTitles")).at(i).toString();
    TS_ASSERTION_FAILURE(QStringLiteral("Unknown issue report project: %1").arg(projectKey_));
    return QString();
}

QString TSIssueReport::reporterEmailAddress()
{
    // Only a null address is looked up. An address set explicitly, even to an empty string, is
    // kept, and a later change of the user default does not alter a report that has already read
    // it.
    if (reporterEmailAddress_.isNull()) {
        const QString stored
            = platform::UserDefaults::standard()->stringForKey(QStringLiteral("JIRAEmailAddress"));
        reporterEmailAddress_ = !stored.isEmpty() ? stored : TSUser::internalTestingEmailAddress();
    }
    return reporterEmailAddress_;
}
