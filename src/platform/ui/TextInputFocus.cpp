/*
 * Passes the first responder between the text inputs of one window. Candidates are gathered from
 * the view tree, sorted by their place in window coordinates, and the current one's neighbour is
 * asked to take over. The list is rebuilt on each call, so layout changes need no bookkeeping.
 */
#include "platform/ui/TextInputFocus.h"

#include "platform/ui/EventResponder.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

void collectInputs(View& view, std::vector<View*>& into)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    if (dynamic_cast<TextInput*>(&view) && view.canBecomeFirstResponder())
        into.push_back(&view);
    for (const auto& subview : view.subviews())
        collectInputs(*subview, into);
}

} // namespace

bool moveTextInputFocus(bool backwards)
{
    auto* current = dynamic_cast<View*>(EventResponder::currentFirstResponder());
    if (!current || !dynamic_cast<TextInput*>(current) || !current->window())
        return false;
    Window* window = current->window();
    std::vector<View*> inputs;
    collectInputs(*window, inputs);
    // The current input may have been filtered out, yet its place is needed to find a neighbour.
    if (std::find(inputs.begin(), inputs.end(), current) == inputs.end())
        inputs.push_back(current);
    if (inputs.size() < 2)
        return false;
    const auto place = [window](View* view) {
        const Rect r = view->convertRectToView(view->bounds(), window);
        // Rounding puts tops of 10.1 and 10.3 in one row, ordered by left edge.
        return std::make_pair(std::round(r.minY()), std::round(r.minX()));
    };
    std::stable_sort(inputs.begin(), inputs.end(), [&](View* a, View* b) { return place(a) < place(b); });
    const auto at = std::find(inputs.begin(), inputs.end(), current) - inputs.begin();
    const auto count = static_cast<std::ptrdiff_t>(inputs.size());
    // Adding count - 1 steps back without going negative: from 0 of 3, (0 + 2) % 3 gives 2, the
    // last.
    View* next = inputs[static_cast<std::size_t>((at + (backwards ? count - 1 : 1)) % count)];
    return next->becomeFirstResponder();
}

} // namespace platform
