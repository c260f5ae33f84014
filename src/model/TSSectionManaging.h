#pragma once

#include <memory>

class TSSection;

// What sections need of the section manager of the request layer.
class TSSectionManaging {
public:
    virtual ~TSSectionManaging();

    // The fixed placeholder section of social feeds; a section with its identifier is never fetched.
    virtual std::shared_ptr<TSSection> socialPlaceholderSection() = 0;
    // The cover stories section, whose feed outlives a user reset; none by default.
    virtual std::shared_ptr<TSSection> coverStoriesSection() { return nullptr; }

    // The installed manager, or null before start-up installs one.
    static std::shared_ptr<TSSectionManaging> shared();
    static void setShared(std::shared_ptr<TSSectionManaging> manager);
};
