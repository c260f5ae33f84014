#pragma once

#include "app/TSURLShortening.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TSItem;
class TSHTTPRequest;
class TSJSONRequest;
class TSSection;

// The one URL shortener of the process, which the common root makes and keeps: short links for an
// item's source, for a section (and a magazine's invitation to contribute) from the service. A link
// once obtained is kept on the item or section itself (in memory only), so an object is normally
// shortened once. Every call gets its own request and its own answer, exactly once: also when the
// shortening is cancelled, which answers with the cancellation error. Main thread.
class TSURLShortener : public platform::Object, public TSURLShortening {
public:
    // (short link or null, permalink or null, error or null).
    using Handler = std::function<void(
        const QString& shortURLString, const QString& permalink, platform::ErrorPtr error)>;

    TSURLShortener() = default;
    ~TSURLShortener() override;
    QString className() const override { return QStringLiteral("TSURLShortener"); }

    // "v1/social/shortenURL" with `url`. Nothing at all happens without a handler.
    void shortenURL(const QString& urlString, Handler handler);
    // "v1/social/shortenSection" with the section's identifier, title, image and description (those
    // it has), and createAction "inviteToContribute" for an invitation.
    void shortenURLForSection(
        const std::shared_ptr<TSSection>& section, bool inviteToContribute, Handler handler);

    // A section, or an item (a section item as its section), that has no short link yet is shortened
    // and the link kept on it; answers whether a request started (only then the callback comes).
    bool tryShortenURLForObject(const std::shared_ptr<platform::Object>& object, Callback callback);

    // TSURLShortening.
    bool tryShortenURLForItem(const std::shared_ptr<TSItem>& item, Callback callback) override;
    bool tryShortenURLForSection(const std::shared_ptr<TSSection>& section, Callback callback) override;
    void generateInviteToContributeURLForMagazine(
        const std::shared_ptr<TSSection>& magazine, InviteCallback callback) override;

    // Ends every running request; each caller hears the cancellation (NSURLErrorCancelled).
    void cancelAllShortenRequests();
    std::vector<std::shared_ptr<TSJSONRequest>> shortenRequests() const;

    // The error of an answer without a usable short link.
    static platform::ErrorPtr noShortURLErrorForRequest(const TSJSONRequest& request);

private:
    struct Pending {
        std::shared_ptr<TSJSONRequest> request;
        Handler handler;
    };
    void start(const std::shared_ptr<TSJSONRequest>& request, Handler handler);
    // Takes the request's entry out of the running set; its handler, or none when it was gone.
    Handler takeHandler(const TSHTTPRequest* request);

    std::vector<Pending> pending_;
};
