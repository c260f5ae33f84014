#include "settings/TSDebugSectionGroupViewController.h"

#include "model/TSSectionGroup.h"

void TSDebugSectionGroupViewController::viewDidLoad()
{
    TSDebugTextViewController::viewDidLoad();
    if (sectionGroup_)
        setText(sectionGroup_->description());
}
