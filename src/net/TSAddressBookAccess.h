#pragma once

#include <functional>
#include <memory>
#include <vector>

class TSSection;

// The device's contacts as the section manager needs them: whether the user let the program read
// them, asking for that, and every person's sections in the address book's order. The device layer
// installs one at start-up; without one there are no contacts and nobody is ever asked.
class TSAddressBookAccess {
public:
    enum class Authorization { NotDetermined, Granted, Denied };

    virtual ~TSAddressBookAccess();

    virtual Authorization authorizationStatus() const = 0;
    // Asks the user (or answers at once when the answer is known); the completion may run on any
    // thread.
    virtual void requestAccess(std::function<void(bool granted)> completion) = 0;
    // The sections of every person, person by person; may be called from any thread.
    virtual std::vector<std::shared_ptr<TSSection>> sectionsOfAllPeople() = 0;

    static std::shared_ptr<TSAddressBookAccess> shared();
    static void setShared(std::shared_ptr<TSAddressBookAccess> access);
};
