#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>

namespace platform {

class TextField;

// What a text field asks and tells its delegate; every question answers yes unless overridden.
// The order while editing: should-begin, (first responder) did-begin; for each change
// should-change-characters, then the change; return: should-return; at the end should-end,
// (resigned) did-end.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*field*/) { }
    virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*field*/) { }
    // range is in the current text; the text after the change is the current text with range
    // replaced by replacement (empty for a deletion).
    virtual bool shouldChangeCharactersInRange(
        TextField& /*field*/, Range /*range*/, const QString& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
    virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

} // namespace platform
