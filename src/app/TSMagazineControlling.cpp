/*
 * Defines both interfaces' virtual destructors, so deleting through either base destroys the
 * implementation.
 */
#include "app/TSMagazineControlling.h"

TSMagazineControlling::~TSMagazineControlling() = default;
TSMagazineControllerDelegate::~TSMagazineControllerDelegate() = default;
