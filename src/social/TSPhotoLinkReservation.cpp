/*
 * Sends the reservation request and boils its JSON reply down to a link and an error. A request
 * error is passed on as it is; otherwise the reply's own code decides.
 */
#include "social/TSPhotoLinkReservation.h"

#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Value.h"

std::shared_ptr<TSJSONRequest> TSPhotoLinkReservation::reserve(Completion completion)
{
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/reserveURL")));
    request->setCompletionBlock([completion = std::move(completion)](const TSHTTPRequest::Pointer& done) {
        auto json = std::dynamic_pointer_cast<TSJSONRequest>(done);
        if (!json || !completion)
            return;
        platform::ErrorPtr error = json->error();
        QString link;
        const auto result = json->result();
        if (!error) {
            const std::int64_t code = result.value(QStringLiteral("code")).toInt64();
            // A reply can arrive without a request error and still be a refusal: code 403 gives an
            // empty link and an error carrying 403, while 200 reads meta.short.
            if (code != 200)
                error = platform::Error::create(kErrorDomain, code);
            else
                link = result.value(QStringLiteral("meta")).value(QStringLiteral("short")).toString();
        }
        completion(link, error);
    });
    request->begin();
    return request;
}
