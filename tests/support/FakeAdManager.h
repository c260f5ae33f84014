#pragma once

// An ad manager for tests that place ads: the next ad and the content pages until the next ad are
// what the test sets, the section and item are those it was last told of, and the ads it was asked to
// prefetch are kept. A test that counts more of what it is told derives from it. Only test programs
// that link the ads layer include this.

#include "ads/TSAdManaging.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

class FakeAdManager : public TSAdManaging {
public:
    std::shared_ptr<TSAd> nextAd() const override { return next; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>& ad) override { prefetched.push_back(ad); }
    std::shared_ptr<TSItem> currentItem() const override { return item; }
    std::shared_ptr<TSSection> currentSection() const override { return section; }
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>& s, const std::shared_ptr<TSItem>& i, bool, std::int32_t) override
    {
        section = s;
        item = i;
    }
    void setUnviewedContentPagesRemaining(std::int32_t) override { }
    std::int32_t contentPagesUntilNextAd() const override { return untilNextAd; }

    std::shared_ptr<TSAd> next;
    std::vector<std::shared_ptr<TSAd>> prefetched;
    std::shared_ptr<TSItem> item;
    std::shared_ptr<TSSection> section;
    std::int32_t untilNextAd = 0;
};

} // namespace testsupport
