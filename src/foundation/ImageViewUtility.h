#pragma once

#include "platform/ui/ImageView.h"

#include <QtCore/QString>

#include <memory>

// An image view sized to the named image of the application's resources: "name.png" (or the name
// as given when it has an extension), the "@2x" file first on a screen whose scale is above 1.5.
// The view is empty when there is no such image.
std::shared_ptr<platform::ImageView> imageViewWithImageNamed(const QString& name);
