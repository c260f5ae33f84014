#include "settings/TSDebugItemViewController.h"

#include "foundation/DataUtility.h"
#include "model/TSItem.h"

void TSDebugItemViewController::viewDidLoad()
{
    TSDebugTextViewController::viewDidLoad();
    if (!item_)
        return;
    setTitle(item_->contentTitle());
    setText(ts_jsonStringPrettyPrinted(item_->dictionaryValue()));
}
