#pragma once

#include "platform/base/Range.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QtCore/QString>

namespace platform {

class TextView;

// What a text view asks and tells its delegate (which also hears the scroll view's calls); every
// question answers yes unless overridden. Per change: should-change-text, the change, did-change-
// selection, did-change.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*textView*/) { }
    virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*textView*/) { }
    virtual bool shouldChangeTextInRange(
        TextView& /*textView*/, Range /*range*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual void textViewDidChange(TextView& /*textView*/) { }
    virtual void textViewDidChangeSelection(TextView& /*textView*/) { }
};

} // namespace platform
