#pragma once

#include "model/TSSectionGroupItem.h"

// The profile pagebox's item: its identity is the profile it shows.
class TSProfile : public TSSectionGroupItem {
public:
    // The profile link's identifier when it has one, else the group's.
    QString defaultRemoteIdentifier() const override;
};
