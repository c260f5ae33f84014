/*
 * Prepares the process-wide state that views showing items and their sharers read, and builds
 * small items to feed them. The fixture replaces the current user, the service catalogue and the
 * image cache before the window is made, and clears them after it has gone. Items come from the
 * static makers and are tied together with refer(), which remembers the ties so that TearDown can
 * undo them. With loading paused, a remote picture reaches an image view by way of primeCache().
 */
#pragma once

#include "support/ui/RenderForLooking.h"
#include "support/ui/ScreenScale.h"

#include "items/AttributionTestSupport.h"

#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "images/TSImageView.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/Geometry.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace itemviewsa {

// A shipped photograph in the image cache under the remote image, at the size the view asks.
inline void primeCache(TSImageView& imageView)
{
    // If the variable is not set the path starts at the root directory, the load fails and the
    // failure below is reported.
    auto photo = platform::Image::createWithContentsOfFile(
        qEnvironmentVariable("TESSARY_RESOURCES") + QStringLiteral("/ipad-landscape-page1-small.jpg"));
    // ADD_FAILURE marks the test as failed but lets it go on, so the return is what keeps a null
    // picture out of the cache.
    if (!photo) {
        ADD_FAILURE() << "the shipped photograph is missing";
        return;
    }
    // Kept in a local because the view's own reference is cleared below. The view must already
    // have its remote image and its final size: the picture is stored under both, and a view
    // resized afterwards may ask for another size.
    const auto remote = imageView.remoteImage();
    TSImageCache::sharedCache()->addImageToInMemoryCache(photo, remote, imageView.preferredImageSize());
    // Clearing first makes the second call a real change, so that the view looks in the cache
    // again instead of seeing the image it already has.
    imageView.setRemoteImage(nullptr);
    imageView.setRemoteImage(remote);
}

// A tablet window on the virtual clock, with the attribution fakes (a signed-in user, the services
// "tessary", "twitter" and "quiet") installed, and a helper to build items.
class ItemViewsTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSCurrentUser::setCurrent(std::make_shared<attributiontest::FakeCurrentUser>());
        TSServiceCatalogue::setShared(std::make_shared<attributiontest::FakeCatalogue>());
        // Pictures come only from what a test puts in the cache: nothing is downloaded.
        TSImageCache::resetSharedCacheForTesting();
        // Has to follow the reset, since a pause placed on the old cache would be lost with it.
        TSImageCache::sharedCache()->pauseLoading();
        platform::Application::resetForTesting();
        testsupport::useTabletDevice();
        window = platform::Window::create();
        window->makeKeyAndVisible();
        rootController = std::make_shared<platform::ViewController>();
        platform::ViewController::installAsRoot(*window, rootController);
        root = rootController->view();
        window->layoutIfNeeded();
        setTouchedWindow(window);
    }
    void TearDown() override
    {
        // Undone from the recorded pairs while the fixture still holds both items, so no tie made
        // through refer() outlasts the test.
        for (const auto& [item, referrer] : referrals_)
            item->removeReferredByItems({ referrer }, false);
        root.reset();
        rootController.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        // The user and the catalogue are cleared after the window and root are released, so that
        // views going away with them do not meet a null one.
        TSCurrentUser::setCurrent(nullptr);
        TSServiceCatalogue::setShared(nullptr);
        // Drops the pictures put in by primeCache() together with the paused cache.
        TSImageCache::resetSharedCacheForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // Makes a status update with the fields an attribution needs. The user name is the display
    // name in lower case with any spaces kept: "Harbour News" becomes "harbour news". Without an
    // avatar the author is left with no image at all.
    static std::shared_ptr<TSStatusUpdate> update(const QString& remoteID, const QString& service,
        const QString& authorID, const QString& name, bool withAvatar = true)
    {
        auto status = std::make_shared<TSStatusUpdate>();
        status->setRemoteID(remoteID);
        status->setServiceName(service);
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(authorID);
        author->setDisplayName(name);
        author->setUsername(name.toLower());
        // Named after the author's identifier, so two updates by one author get equal image
        // addresses, though in separate objects.
        if (withAvatar)
            author->setImage(avatarImage(authorID));
        status->setAuthor(author);
        return status;
    }
    static std::shared_ptr<TSRemoteImage> avatarImage(const QString& name)
    {
        auto image = std::make_shared<TSRemoteImage>();
        // The .invalid domain is reserved and does not resolve, so even an attempted download
        // would bring nothing.
        image->setLargeURLString(QStringLiteral("https://images.invalid/") + name + QStringLiteral(".jpg"));
        // The size is stated here because no picture is loaded that could supply it.
        image->setWidth(64);
        image->setHeight(64);
        return image;
    }
    // Without a title argument the post gets a null string, which is how a test makes an untitled
    // article.
    static std::shared_ptr<TSPost> article(const QString& remoteID, const QString& title = QString())
    {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(remoteID);
        post->setTitle(title);
        post->setServiceName(QStringLiteral("web"));
        return post;
    }
    static std::shared_ptr<TSFeed> feed(const QString& identifier = QStringLiteral("news"))
    {
        // The one identifier names both the feed and its section, so a lookup by either gives the
        // same text. The local variable hides the function's name inside this body.
        auto feed = std::make_shared<TSFeed>(identifier);
        auto section = std::make_shared<TSSection>();
        section->setIdentifier(identifier);
        feed->setSection(section);
        return feed;
    }
    // The update refers to (shares, flips) the item.
    void refer(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& referrer)
    {
        // Tie items through here and not directly, or TearDown will not know of the tie. The flag
        // must stay the same as in the removal there.
        item->addReferredByItems({ referrer }, false);
        referrals_.emplace_back(item, referrer);
    }

    // Writes the view's rendering to $TESSARY_UI_RENDER_DIR/<name>.png when that is set.
    static void renderForLooking(platform::View& view, const QString& name)
    {
        testsupport::renderForLooking(view, name, 2);
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::View> root;

private:
    // Each pair is the item first and its referrer second, the order in which TearDown unpacks it.
    std::vector<std::pair<std::shared_ptr<TSItem>, std::shared_ptr<TSItem>>> referrals_;
};

} // namespace itemviewsa
