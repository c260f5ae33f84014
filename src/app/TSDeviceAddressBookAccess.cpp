#include "TSDeviceAddressBookAccess.h"

#include "model/TSAddressBookRecord.h"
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
        auto record = std::make_shared<TSAddressBookRecord>();
        record->recordID = contact.recordID;
        record->isPerson = contact.isPerson;
        record->firstName = contact.firstName;
        record->lastName = contact.lastName;
        record->emailAddresses = contact.emailAddresses;
        record->imageData = contact.imageData;
        // A group has no sections of its own (and is not a mistake here).
        if (!record->isPerson)
            continue;
        for (auto& section : TSSection::sectionsForAddressBookRecord(record))
            sections.push_back(std::move(section));
    }
    return sections;
}
