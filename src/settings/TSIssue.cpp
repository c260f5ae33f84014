#include "settings/TSIssue.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/StringFormatting.h"
#include "model/TSRemoteImage.h"

using platform::Value;

namespace {

std::optional<platform::Date> issueDate(const Value& fields, const QString& key)
{
    const QString text = stringForKey(fields, key);
    if (text.isEmpty())
        return std::nullopt;
    return dateFromStringWithFormat(text, "%FT%T.000%z");
}

QString issueField(const Value& fields, const char* key)
{
    const Value value = fields.value(QString::fromLatin1(key));
    return value.isString() ? value.toString() : value.isNumber() ? value.numberString() : QString();
}

} // namespace

std::shared_ptr<TSIssue> TSIssue::issueFromDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto issue = std::make_shared<TSIssue>();
    issue->takePropertiesFromDictionary(dictionary);
    return issue;
}

void TSIssue::takePropertiesFromDictionary(const Value& dictionary)
{
    const Value fields = safeObjectForKey(dictionary, QStringLiteral("fields"));
    identifier = stringForKey(dictionary, QStringLiteral("key"));
    urlString = stringForKey(dictionary, QStringLiteral("self"));
    summary = stringForKey(fields, QStringLiteral("summary")).trimmed();
    fullDescription = stringForKey(fields, QStringLiteral("description")).trimmed();
    const qsizetype marker = fullDescription.indexOf(QStringLiteral("Section:\n<TSSection"));
    shortDescription = marker >= 0 ? fullDescription.left(marker).trimmed() : QString();
    createdDate = issueDate(fields, QStringLiteral("created"));
    modifiedDate = issueDate(fields, QStringLiteral("updated"));
    reporter = TSIssuePerson::issuePersonFromDictionary(safeObjectForKey(fields, QStringLiteral("reporter")));
    assignee = TSIssuePerson::issuePersonFromDictionary(safeObjectForKey(fields, QStringLiteral("assignee")));
    appVersion = issueField(fields, "customfield_10530");
    deviceType = issueField(fields, "customfield_10531");
    osVersion = issueField(fields, "customfield_10533");
    sectionIdentifier = issueField(fields, "customfield_10538");
    leafbookURLString = issueField(fields, "customfield_10539");
    attachments.clear();
    for (const Value& entry : safeObjectForKey(fields, QStringLiteral("attachment")).elements())
        if (auto attachment = TSIssueAttachment::issueAttachmentFromDictionary(entry))
            attachments.push_back(attachment);
    resolveTransitionID.clear();
    for (const Value& transition : safeObjectForKey(dictionary, QStringLiteral("transitions")).elements())
        if (stringForKey(transition, QStringLiteral("name")) == QLatin1String("Resolve Issue")) {
            const Value id = transition.value(QStringLiteral("id"));
            resolveTransitionID = id.isString() ? id.toString() : id.numberString();
            break;
        }
}

std::shared_ptr<TSIssueAttachment> TSIssue::attachmentWithFilename(const QString& filename) const
{
    for (const auto& attachment : attachments)
        if (attachment->filename == filename)
            return attachment;
    return nullptr;
}

std::shared_ptr<TSRemoteImage> TSIssue::screenshotImage()
{
    if (!screenshotImage_) {
        const auto attachment = attachmentWithFilename(QStringLiteral("screenimage.jpg"));
        if (attachment) {
            screenshotImage_ = TSRemoteImage::remoteImage();
            screenshotImage_->setLargeURLString(attachment->contentURLString);
        }
    }
    return screenshotImage_;
}
