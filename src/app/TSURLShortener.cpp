/*
 * Asks the service for short links and hands each answer to the caller that asked. The two shorten
 * methods build the parameters and pass the request to start, which files it with its handler in
 * pending_. Finish, failure and cancellation each take the entry out of pending_ before calling
 * the handler, which is what limits a handler to one call. The tryShorten methods sit on top: they
 * skip objects that already have a link and store a new one on the object. Nothing locks pending_,
 * so it relies on main-thread use.
 */
#include "app/TSURLShortener.h"

#include "foundation/DictionaryUtility.h"
#include "foundation/ErrorUtility.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "net/TSJSONRequest.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Value.h"

#include <algorithm>

namespace {

// A null value leaves its key out of the request; an empty but non-null string is still sent.
void setShortenParameter(platform::Value::Dictionary& parameters, const QString& key, const QString& value)
{
    if (!value.isNull())
        parameters.set(key, value);
}

// A null image gives a null string, which setShortenParameter then drops, so the request simply
// has no imageURL.
QString shortenImageURLString(const std::shared_ptr<TSImageReference>& image)
{
    if (!image)
        return QString();
    if (const auto remote = std::dynamic_pointer_cast<TSRemoteImage>(image))
        return remote->largestAvailableURLString();
    return image->largeURLString();
}

} // namespace

TSURLShortener::~TSURLShortener()
{
    // The owner is going away with the process: nobody is left to hear the cancellation.
    for (const Pending& entry : pending_)
        entry.request->cancel();
}

// The HTTP status serves as the error's code: an answer with status 200 but no link gives an error
// with code 200.
platform::ErrorPtr TSURLShortener::noShortURLErrorForRequest(const TSJSONRequest& request)
{
    return errorWithCode(
        std::uint32_t(request.statusCode()), QStringLiteral("No short URL found"), request.url());
}

void TSURLShortener::shortenURL(const QString& urlString, Handler handler)
{
    TS_ASSERT_MAIN_THREAD();
    if (!handler)
        return;
    platform::Value::Dictionary parameters;
    setShortenParameter(parameters, QStringLiteral("url"), urlString);
    start(TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
              TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/shortenURL")),
              std::move(parameters).build()),
        std::move(handler));
}

void TSURLShortener::shortenURLForSection(
    const std::shared_ptr<TSSection>& section, bool inviteToContribute, Handler handler)
{
    TS_ASSERT_MAIN_THREAD();
    if (!handler)
        return;
    platform::Value::Dictionary parameters;
    if (section) {
        setShortenParameter(parameters, QStringLiteral("sectionid"), section->identifier());
        setShortenParameter(parameters, QStringLiteral("title"), section->displayName());
        setShortenParameter(
            parameters, QStringLiteral("imageURL"), shortenImageURLString(section->sectionImage()));
        setShortenParameter(parameters, QStringLiteral("description"), section->summary());
    }
    if (inviteToContribute)
        parameters.set(QStringLiteral("createAction"), QStringLiteral("inviteToContribute"));
    start(TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
              TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/shortenSection")),
              std::move(parameters).build()),
        std::move(handler));
}

void TSURLShortener::start(const std::shared_ptr<TSJSONRequest>& request, Handler handler)
{
    // The request keeps this block, so a weak reference avoids tying the shortener's lifetime to
    // it; an answer that arrives after the shortener is gone is ignored.
    const auto weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        auto* json = dynamic_cast<TSJSONRequest*>(finished.get());
        if (!self || !json)
            return;
        // The entry is taken out first. An answer to a request already cancelled finds none and
        // stops here, and a handler that starts another shortening sees pending_ without this
        // request.
        const Handler handler = self->takeHandler(json);
        if (!handler)
            return;
        if (json->error())
            return handler(QString(), QString(), json->error());
        const platform::Value result = json->result();
        // The links are read from the result's "meta" dictionary. If either level is not a
        // dictionary, both strings stay null and the caller gets the "No short URL found" error.
        // With an empty "short" and a permalink "p", the handler receives a null link, "p" and
        // that error.
        const platform::Value meta
            = result.isDictionary() ? result.value(QStringLiteral("meta")) : platform::Value();
        const QString shortURL
            = meta.isDictionary() ? stringForKey(meta, QStringLiteral("short")) : QString();
        const QString permalink
            = meta.isDictionary() ? stringForKey(meta, QStringLiteral("permalink")) : QString();
        // A permalink that came is handed over even beside the error.
        handler(shortURL.isEmpty() ? QString() : shortURL, permalink,
            shortURL.isEmpty() ? noShortURLErrorForRequest(*json) : nullptr);
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        const auto self = weak.lock();
        if (!self || !failed)
            return;
        if (const Handler handler = self->takeHandler(failed.get()))
            handler(QString(), QString(), failed->error());
    });
    // Filed before begin, so that even a request ending inside that call would find its handler.
    pending_.push_back({ request, std::move(handler) });
    request->begin();
}

// Matches by the request's address; a null request matches no entry. The handler is moved out
// before the erase, which destroys the entry holding it.
TSURLShortener::Handler TSURLShortener::takeHandler(const TSHTTPRequest* request)
{
    const auto it = std::find_if(pending_.begin(), pending_.end(),
        [request](const Pending& entry) { return request && entry.request.get() == request; });
    if (it == pending_.end())
        return nullptr;
    Handler handler = std::move(it->handler);
    pending_.erase(it);
    return handler;
}

bool TSURLShortener::tryShortenURLForObject(
    const std::shared_ptr<platform::Object>& object, Callback callback)
{
    TS_ASSERT_MAIN_THREAD();
    // A null object, or one that is neither an item nor a section, fails both casts; the method
    // then answers false and the callback is never called.
    const auto item = std::dynamic_pointer_cast<TSItem>(object);
    const auto section = std::dynamic_pointer_cast<TSSection>(object);
    // The link goes on the object asked about: a section item keeps its section's link itself.
    const auto keep = [item, section, callback = std::move(callback)](
                          const QString& shortURL, const QString&, platform::ErrorPtr error) {
        // The captured pointers keep the object alive until the answer arrives. On an error its
        // link stays empty, so a later call can try again.
        if (!error && !shortURL.isEmpty()) {
            if (item)
                item->setShortURLString(shortURL);
            else if (section)
                section->setShortURLString(shortURL);
        }
        if (callback)
            callback(error);
    };
    // Only a stored link prevents a request: a second call while the first is still running starts
    // another one.
    if (section && section->shortURLString().isEmpty()) {
        shortenURLForSection(section, false, keep);
        return true;
    }
    if (item && item->shortURLString().isEmpty()) {
        if (const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(item))
            shortenURLForSection(sectionItem->section(), false, keep);
        else
            shortenURL(item->sourceURLString(), keep);
        return true;
    }
    return false;
}

bool TSURLShortener::tryShortenURLForItem(const std::shared_ptr<TSItem>& item, Callback callback)
{
    // The upcast loses nothing, as the shared method finds the real type again and so still
    // recognises a section item.
    return tryShortenURLForObject(item, std::move(callback));
}

bool TSURLShortener::tryShortenURLForSection(const std::shared_ptr<TSSection>& section, Callback callback)
{
    return tryShortenURLForObject(section, std::move(callback));
}

void TSURLShortener::generateInviteToContributeURLForMagazine(
    const std::shared_ptr<TSSection>& magazine, InviteCallback callback)
{
    if (!callback)
        return;
    // The invitation's link is asked anew each time and kept nowhere.
    shortenURLForSection(magazine, true,
        [callback = std::move(callback)](const QString& shortURL, const QString& permalink,
            platform::ErrorPtr error) { callback(shortURL, permalink, error); });
}

void TSURLShortener::cancelAllShortenRequests()
{
    TS_ASSERT_MAIN_THREAD();
    std::vector<Pending> cancelled;
    // Emptying pending_ before the loop means a block that cancel might trigger finds no entry and
    // cannot answer a second time. It also lets a handler start a new request, which goes into the
    // fresh list and is not cancelled here.
    cancelled.swap(pending_);
    const auto error = platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorCancelled,
        platform::Error::defaultDescription(platform::NSURLErrorDomain, platform::NSURLErrorCancelled));
    for (Pending& entry : cancelled) {
        entry.request->cancel();
        // A caller showing progress for the link is told that none is coming.
        if (entry.handler)
            entry.handler(QString(), QString(), error);
    }
}

// The returned list is a copy that shares ownership, so its requests stay valid when pending_
// changes afterwards.
std::vector<std::shared_ptr<TSJSONRequest>> TSURLShortener::shortenRequests() const
{
    std::vector<std::shared_ptr<TSJSONRequest>> requests;
    for (const Pending& entry : pending_)
        requests.push_back(entry.request);
    return requests;
}
