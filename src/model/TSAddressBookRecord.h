#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// A contact as the device's address book gives it: who, how to write to them, and their picture.
struct TSAddressBookRecord {
    std::int32_t recordID = 0;
    bool isPerson = true; // a group is a record too
    QString firstName;
    QString lastName;
    QStringList emailAddresses; // in the record's order, empty entries included
    QByteArray imageData;
};
