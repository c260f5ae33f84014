#include "settings/TSIssueAttachment.h"

#include "foundation/DictionaryUtility.h"

std::shared_ptr<TSIssueAttachment> TSIssueAttachment::issueAttachmentFromDictionary(
    const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    auto attachment = std::make_shared<TSIssueAttachment>();
    attachment->filename = stringForKey(dictionary, QStringLiteral("filename"));
    attachment->contentURLString = stringForKey(dictionary, QStringLiteral("content"));
    attachment->mimeType = stringForKey(dictionary, QStringLiteral("mimeType"));
    return attachment;
}
