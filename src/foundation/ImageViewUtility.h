#pragma once

#include "platform/ui/ImageView.h"

#include <QtCore/QString>

#include <memory>

// An image view sized to the named image of the application's resources (ts_imageNamed); the view
// is empty when there is no such image.
std::shared_ptr<platform::ImageView> imageViewWithImageNamed(const QString& name);
