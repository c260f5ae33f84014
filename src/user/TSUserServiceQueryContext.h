#pragma once

#include "net/TSServiceQueryContext.h"

// The identity of the service's URLs, answered by the current user: on the main thread the current
// user (made when none is held), elsewhere the user held at the moment, else what the request
// layer sees itself.
class TSUserServiceQueryContext : public TSServiceQueryContext {
public:
    QString tenaciousUUID() const override;
    std::uint32_t userId() const override;
};
