/*
 * Gives the two flip interfaces their out-of-line destructors.
 */
#include "flip/TSFlipViewControllerDelegate.h"
#include "flip/TSFlipViewDataSource.h"

TSFlipViewDataSource::~TSFlipViewDataSource() = default;
TSFlipViewControllerDelegate::~TSFlipViewControllerDelegate() = default;
