/*
 * Makes image references through an installed factory, falling back function by function to
 * TSStoredImageReference. Each maker asks the shared slot for the present factory, so a new
 * factory affects the images made after it is set and leaves earlier ones as they are.
 */
#include "model/TSImageReference.h"

#include "model/TSStoredImageReference.h"

#include "platform/base/InstalledSlot.h"

namespace {

// Held as a shared snapshot: images are made for every item read, so asking for the factory
// copies one pointer rather than three functions.
using FactorySlot = std::shared_ptr<const TSImageReference::Factory>;

// An empty factory is put in the slot when none was installed, so the makers test its single
// functions and not the pointer.
std::shared_ptr<const TSImageReference::Factory> currentImageFactory()
{
    return platform::installedSlot<FactorySlot>().getOrInstall(
        [] { return std::make_shared<const TSImageReference::Factory>(); });
}

} // namespace

void TSImageReference::setFactory(Factory factory)
{
    platform::installedSlot<FactorySlot>().set(std::make_shared<const Factory>(std::move(factory)));
}

std::shared_ptr<TSImageReference> TSImageReference::remoteImageFromDictionary(
    const platform::Value& dictionary)
{
    // The local pointer keeps the functions alive through the call, even if another factory is set
    // meanwhile.
    if (const auto factory = currentImageFactory(); factory->fromDictionary)
        return factory->fromDictionary(dictionary);
    if (!TSStoredImageReference::shouldCreateImageFromDictionary(dictionary))
        return nullptr;
    return TSModelObject::createWithDictionary<TSStoredImageReference>(dictionary);
}

std::shared_ptr<TSImageReference> TSImageReference::remoteAvatarImageForURLString(const QString& urlString)
{
    if (const auto factory = currentImageFactory(); factory->avatarForURLString)
        return factory->avatarForURLString(urlString);
    if (urlString.isEmpty())
        return nullptr;
    // The string is kept as the thumbnail URL, under the label "avatar".
    auto image = std::make_shared<TSStoredImageReference>(QStringLiteral("avatar"));
    image->setThumbnailURLString(urlString);
    return image;
}

std::shared_ptr<TSImageReference> TSImageReference::remoteImageWithCacheHint(const QString& cacheHint)
{
    if (const auto factory = currentImageFactory(); factory->withCacheHint)
        return factory->withCacheHint(cacheHint);
    return std::make_shared<TSStoredImageReference>(cacheHint);
}

platform::Value TSImageReference::dictionaryOf(const std::shared_ptr<TSImageReference>& image)
{
    return image ? image->dictionaryValue() : platform::Value();
}
