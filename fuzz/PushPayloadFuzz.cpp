// Push payloads (JSON: the alert text, the address, an identifier) as the reader receives them in
// front and in the background: the banner and its tap, and the address opened, which may only show
// one of the reader's screens or a web page, never run a command that changes something.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "notifications/TSNotificationPresentationManager.h"
#include "platform/base/JSON.h"
#include "platform/ui/Application.h"
#include "user/TSUser.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::launchReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto& reader = fuzzsupport::launchReader();
    reader.root->origin = fuzzsupport::Origin::Push;
    static const platform::ApplicationState states[] = { platform::ApplicationState::Active,
        platform::ApplicationState::Inactive, platform::ApplicationState::Background };
    const auto state = states[data[0] % 3];
    const platform::Value payload
        = platform::JSON::parse(fuzzsupport::bytes(data + 1, size - 1), platform::JSON::Fragments::Allowed);
    const auto user = TSUser::currentUser();
    const std::size_t sectionsBefore = user ? user->tocSections().size() : 0;

    reader.delegate->didReceiveRemoteNotification(payload, state);
    auto banners = TSNotificationPresentationManager::sharedManager();
    if (banners->presentedNotification())
        banners->didTapPresentedNotification();
    banners->cancelNotificationWithIdentifier(payload.value(QStringLiteral("identifier")).toString());
    // Banners go, so that the next push finds none queued.
    for (int turn = 0; turn < 8 && (banners->presentedNotification() || banners->queuedCount() > 0); ++turn) {
        for (const QString& identifier : banners->queuedIdentifiers())
            banners->cancelNotificationWithIdentifier(identifier);
        banners->dismiss();
        fuzzsupport::drainMainThread();
    }
    if (user)
        fuzzsupport::check(user->tocSections().size() == sectionsBefore, "a push adds no section");
    fuzzsupport::drainMainThread();
    return 0;
}
