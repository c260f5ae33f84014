/*
 * Keeps pictures oldest first: a third hold drops the first, and null is ignored.
 */
#include "flip/TSHeldPictures.h"

void TSHeldPictures::hold(std::shared_ptr<platform::Image> picture)
{
    if (!picture)
        return;
    held_.push_back(std::move(picture));
    while (held_.size() > kMostHeld)
        held_.pop_front();
}
