#pragma once

#include "net/TSAddressBookAccess.h"

// The section manager's contacts, from the device's contacts book: access as the book allows it (the
// user's own files need no asking), and each person's sections as the model makes them.
class TSDeviceAddressBookAccess : public TSAddressBookAccess {
public:
    Authorization authorizationStatus() const override;
    void requestAccess(std::function<void(bool granted)> completion) override;
    std::vector<std::shared_ptr<TSSection>> sectionsOfAllPeople() override;
};
