/*
 * Builds the POST request that shares an item with a set of recipients, and starts it. shareItem
 * takes its request from requestForItem, attaches the caller's completion, begins the request and
 * hands it back. State lives only in the request, so calls do not affect each other.
 */
#include "social/TSEmailShare.h"

#include "model/TSItem.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Value.h"

namespace {

platform::Value emailShareList(const QStringList& values)
{
    platform::Value::Array list;
    for (const QString& value : values)
        list.append(platform::Value(value));
    return std::move(list).build();
}

} // namespace

std::shared_ptr<TSJSONRequest> TSEmailShare::requestForItem(const std::shared_ptr<TSItem>& item,
    const QStringList& emailAddresses, const QStringList& userIdentifiers, const QString& bodyText)
{
    platform::Value::Dictionary parameters;
    // A parameter is added only when its input holds something, so a share to two user identifiers
    // alone carries "uids" and no "emails" key.
    if (!emailAddresses.isEmpty())
        parameters.set(QStringLiteral("emails"), emailShareList(emailAddresses));
    if (!userIdentifiers.isEmpty())
        parameters.set(QStringLiteral("uids"), emailShareList(userIdentifiers));
    if (item && !item->remoteID().isNull())
        parameters.set(QStringLiteral("oid"), item->remoteID());
    if (item && !item->sourceURLString().isNull())
        parameters.set(QStringLiteral("url"), item->sourceURLString());
    // The test is for null, not for empty: a note that is empty but not null still goes out as
    // "text".
    if (!bodyText.isNull())
        parameters.set(QStringLiteral("text"), bodyText);
    return TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/shareWithFriend")),
        std::move(parameters).build());
}

std::shared_ptr<TSJSONRequest> TSEmailShare::shareItem(const std::shared_ptr<TSItem>& item,
    const QStringList& emailAddresses, const QStringList& userIdentifiers, const QString& bodyText,
    Completion done)
{
    auto request = requestForItem(item, emailAddresses, userIdentifiers, bodyText);
    // The block is attached before begin so that the request has it from the start. An empty done
    // is accepted and simply not called.
    request->setCompletionBlock([done = std::move(done)](const TSHTTPRequest::Pointer& finished) {
        if (done)
            done(finished ? finished->error() : nullptr);
    });
    request->begin();
    return request;
}
