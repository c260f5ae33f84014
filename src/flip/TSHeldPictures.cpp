#include "flip/TSHeldPictures.h"

#include "platform/base/DispatchQueue.h"

using namespace platform;

void TSHeldPictures::hold(std::shared_ptr<Image> picture)
{
    if (!picture)
        return;
    held_.push_back(std::move(picture));
    while (held_.size() > kMostHeld) {
        release(std::move(held_.front()));
        held_.pop_front();
    }
}

void TSHeldPictures::releaseAll()
{
    auto held = std::move(held_);
    held_.clear();
    for (auto& picture : held)
        release(std::move(picture));
}

void TSHeldPictures::release(std::shared_ptr<Image> picture)
{
    if (picture && picture.use_count() == 1)
        DispatchQueue::global(DispatchQueue::Priority::Background)
            ->async([picture = std::move(picture)]() mutable { picture.reset(); });
}
