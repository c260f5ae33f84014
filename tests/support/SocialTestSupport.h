#pragma once

#include "LoopbackServer.h"
#include "model/TSAlbum.h"
#include "model/TSCurrentUser.h"
#include "model/TSItemFactory.h"
#include "model/TSLike.h"
#include "model/TSPost.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/ScreenScale.h"
#include "ui/TSButton.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <QtCore/QStringList>

#include <memory>
#include <mutex>

namespace socialtest {

// Signed in as user 7, with no accounts, the author of every like.
class SignedInUser : public TSCurrentUser {
public:
    std::uint32_t userId() const override { return 7; }
    std::vector<std::shared_ptr<TSSection>> tocSectionsWithCoverStories() const override { return {}; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
    // Every like there is was made here.
    bool isAuthorOfItem(const TSItem& item) const override { return dynamic_cast<const TSLike*>(&item); }
};

// A view up the responder chain of the buttons that writes down every social action it hears,
// with the item the sender stands for.
class ListeningView : public platform::View {
public:
    ListeningView()
        : platform::View(platform::Rect(0, 0, 400, 100))
    {
        for (const auto* action : { &kLike, &kUnlike, &kShare, &kMore, &kComment, &kFlip, &kHumanoid })
            handle(*action, [this, action](platform::Control* sender) {
                heard << QString::fromLatin1(action->name().data(), qsizetype(action->name().size()));
                auto* button = dynamic_cast<TSButton*>(sender);
                contexts.push_back(button ? button->context() : nullptr);
            });
    }

    static constexpr platform::ControlAction kLike { "likeButtonTapped:" };
    static constexpr platform::ControlAction kUnlike { "unlikeButtonTapped:" };
    static constexpr platform::ControlAction kShare { "shareButtonTapped:" };
    static constexpr platform::ControlAction kMore { "actionButtonTapped:" };
    static constexpr platform::ControlAction kComment { "commentButtonTapped:" };
    static constexpr platform::ControlAction kFlip { "showFlipToMagazineView:" };
    static constexpr platform::ControlAction kHumanoid { "humanoidButtonTapped:" };

    QStringList heard;
    std::vector<std::shared_ptr<platform::Object>> contexts;
};

// The shipped service list, a tablet at scale 1 and a signed-in user, given back afterwards.
class SocialTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        testsupport::useTabletDevice();
        TSServiceManager::resetDefaultManagerForTesting();
        // Likes are items of their own kind.
        TSRegisterItemClasses();
        user = std::make_shared<SignedInUser>();
        TSCurrentUser::setCurrent(user);
    }
    void TearDown() override
    {
        // What the social controller loaded for itself (a commentary answer asks for the real user).
        TSUser::forgetCurrentUserForTesting();
        TSCurrentUser::setCurrent(nullptr);
        TSServiceManager::resetDefaultManagerForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        FrameClockTest::TearDown();
    }

    // An item of the product's own service with a link, as the demo content sends them.
    static std::shared_ptr<TSPost> sharedPost(const QString& service = QStringLiteral("tessary"))
    {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(QStringLiteral("post-1"));
        post->setServiceName(service);
        post->setSourceURLString(QStringLiteral("https://example.com/story"));
        post->setCanShareLink(true);
        post->setCanLike(true);
        post->setCanShare(true);
        post->setCanReply(true);
        return post;
    }

    std::shared_ptr<SignedInUser> user;
};

// A feed item dictionary as the service sends it.
inline platform::Value socialJSON(const char* text)
{
    return platform::JSON::parse(QByteArray(text), platform::JSON::Fragments::Refused);
}

// The social test against a loopback service that answers what the test serves.
class LoopbackSocialTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    }
    void TearDown() override
    {
        {
            // A request still on its way finds the test gone and is answered without it.
            std::lock_guard lock(handlers_->mutex);
            handlers_->open = false;
        }
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // An alert answered with a tap fades out on the clock.
        advance(1);
        auto defaults = platform::UserDefaults::standard();
        defaults->removeObjectForKey(QStringLiteral("Scheme"));
        defaults->removeObjectForKey(QStringLiteral("Host"));
        SocialTest::TearDown();
    }

    // A handler for server() that runs only while the test does: what it reads of the fixture is
    // never touched once the test has ended, and two of them never run at once.
    template <typename Handler> httplib::Server::Handler whileRunning(Handler handler)
    {
        return [handlers = handlers_, handler = std::move(handler)](
                   const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(handlers->mutex);
            if (handlers->open)
                handler(request, response);
            else
                response.status = 503;
        };
    }

    testsupport::LoopbackServer server;

private:
    struct Handlers {
        std::mutex mutex;
        bool open = true;
    };
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

} // namespace socialtest
