/*
 * Carries the editing flag through copying and comparing, beside what the base class handles.
 */
#include "toc/TSCollectionViewLayoutAttributes.h"

TSCollectionViewLayoutAttributes::~TSCollectionViewLayoutAttributes() = default;

std::shared_ptr<platform::CollectionViewLayoutAttributes> TSCollectionViewLayoutAttributes::copy() const
{
    auto made = std::make_shared<TSCollectionViewLayoutAttributes>();
    copyInto(*made);
    // The flag belongs to this class, so the base's copyInto cannot carry it.
    made->editing_ = editing_;
    return made;
}

bool TSCollectionViewLayoutAttributes::isEqual(const platform::CollectionViewLayoutAttributes& other) const
{
    const auto* mine = dynamic_cast<const TSCollectionViewLayoutAttributes*>(&other);
    // Plain base attributes are unequal even when their placement matches.
    return mine && mine->editing_ == editing_ && platform::CollectionViewLayoutAttributes::isEqual(other);
}
