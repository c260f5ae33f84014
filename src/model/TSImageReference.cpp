#include "model/TSImageReference.h"

#include "model/TSStoredImageReference.h"

#include <mutex>

namespace {

std::mutex& factoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Held as a shared snapshot: images are made for every item read, so asking for the factory
// copies one pointer rather than three functions.
std::shared_ptr<const TSImageReference::Factory>& installedFactory()
{
    static std::shared_ptr<const TSImageReference::Factory> factory
        = std::make_shared<const TSImageReference::Factory>();
    return factory;
}

std::shared_ptr<const TSImageReference::Factory> currentFactory()
{
    std::lock_guard lock(factoryMutex());
    return installedFactory();
}

} // namespace

void TSImageReference::setFactory(Factory factory)
{
    std::lock_guard lock(factoryMutex());
    installedFactory() = std::make_shared<const Factory>(std::move(factory));
}

std::shared_ptr<TSImageReference> TSImageReference::remoteImageFromDictionary(
    const platform::Value& dictionary)
{
    if (const auto factory = currentFactory(); factory->fromDictionary)
        return factory->fromDictionary(dictionary);
    if (!TSStoredImageReference::shouldCreateImageFromDictionary(dictionary))
        return nullptr;
    return TSModelObject::createWithDictionary<TSStoredImageReference>(dictionary);
}

std::shared_ptr<TSImageReference> TSImageReference::remoteAvatarImageForURLString(const QString& urlString)
{
    if (const auto factory = currentFactory(); factory->avatarForURLString)
        return factory->avatarForURLString(urlString);
    if (urlString.isEmpty())
        return nullptr;
    auto image = std::make_shared<TSStoredImageReference>(QStringLiteral("avatar"));
    image->setThumbnailURLString(urlString);
    return image;
}

std::shared_ptr<TSImageReference> TSImageReference::remoteImageWithCacheHint(const QString& cacheHint)
{
    if (const auto factory = currentFactory(); factory->withCacheHint)
        return factory->withCacheHint(cacheHint);
    return std::make_shared<TSStoredImageReference>(cacheHint);
}

platform::Value TSImageReference::dictionaryOf(const std::shared_ptr<TSImageReference>& image)
{
    return image ? image->dictionaryValue() : platform::Value();
}
