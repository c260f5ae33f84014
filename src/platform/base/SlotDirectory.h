#pragma once

#include <QtCore/QString>

#include <functional>
#include <typeinfo>
#include <vector>

namespace platform {

// Every installed slot of the process (InstalledSlot.h), listed as it is first made, by the name of
// what it holds: what the program's own test asks after starting a form as the program does, to
// find a slot that something reads and nothing filled. Any thread.
struct SlotState {
    QString name; // the demangled type the slot holds, and its tag where one interface has two
    bool filled = false;
    bool touchedSinceMark = false; // read or written since markSlots()
};

// Called once for each slot as it is made, with its tag as a pointer type (void* for none); `filled`
// answers whether something is installed now.
void registerSlot(const std::type_info& held, const std::type_info& tag, std::function<bool()> filled,
    std::function<bool()> touchedSinceMark);
// The slots made so far, in the order they were made.
std::vector<SlotState> madeSlots();
// Starts a new mark: from now on a slot counts as touched when it is read or written (a test marks
// before it starts a form, so that slots an earlier test left empty do not count).
void markSlots();
// The current mark, which each slot notes at every read and write.
unsigned slotDirectoryEpoch();

} // namespace platform
