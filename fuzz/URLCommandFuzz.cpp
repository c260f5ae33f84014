// The URLs the desktop and other programs hand the reader (its own scheme's commands, the flip
// command with its callbacks, sign-in returns, pictures), and its own pages' links: a URL from
// outside opens nothing outside the allowed schemes, shows no page inside the reader, plays
// nothing, writes no mail and adds no section without the person's word.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "platform/base/URL.h"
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
    // One input in four comes from inside the reader (its own pages' links), the rest from outside.
    const bool inside = data[0] % 4 == 0;
    reader.root->origin = inside ? fuzzsupport::Origin::Inside : fuzzsupport::Origin::Outside;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto user = TSUser::currentUser();
    const std::size_t sectionsBefore = user ? user->tocSections().size() : 0;
    reader.delegate->openURL(platform::URL(text),
        inside ? TSAppDelegate::URLOrigin::Application : TSAppDelegate::URLOrigin::Outside);
    if (!inside && user)
        fuzzsupport::check(user->tocSections().size() == sectionsBefore,
            "a URL from outside adds no section without the person's word", text);
    fuzzsupport::drainMainThread();
    return 0;
}
