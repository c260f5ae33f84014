/*
 * Constructs and destroys the control, passing its frame to the base.
 */
#include "ui/TSAccessibleControl.h"

TSAccessibleControl::TSAccessibleControl(const platform::Rect& frame)
    : Control(frame)
{
}

TSAccessibleControl::~TSAccessibleControl() = default;
