#include "TSDeviceAddressBookAccess.h"

#include "model/TSSection.h"
#include "platform/device/ContactsBook.h"

TSAddressBookAccess::Authorization TSDeviceAddressBookAccess::authorizationStatus() const
{
    return platform::ContactsBook::shared()->isAccessible() ? Authorization::Granted : Authorization::Denied;
}

void TSDeviceAddressBookAccess::requestAccess(std::function<void(bool granted)> completion)
{
    if (completion)
        completion(authorizationStatus() == Authorization::Granted);
}

std::vector<std::shared_ptr<TSSection>> TSDeviceAddressBookAccess::sectionsOfAllPeople()
{
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const auto& contact : platform::ContactsBook::shared()->contacts()) {
        // A group has no sections of its own (and is not a mistake here).
        if (!contact.isPerson)
            continue;
        for (auto& section :
            TSSection::sectionsForAddressBookRecord(std::make_shared<const platform::Contact>(contact)))
            sections.push_back(std::move(section));
    }
    return sections;
}
