#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}

// The layout vocabulary of every screen: frame parts by name, centring on the screen's pixel grid,
// searches up and down the view tree, fades of subviews, the standard spring animation and textual
// dumps of view trees. All sizes are in points; a null view does nothing and yields nil, NO or 0.
// Main thread only, like the views themselves.

// --- Frame parts ---
// Each setter reads the current frame, replaces the named part and sets the whole frame back.

platform::Point frameOrigin(const platform::View* view);
void setFrameOrigin(platform::View* view, platform::Point origin);
float frameOriginX(const platform::View* view);
void setFrameOriginX(platform::View* view, float x);
float frameOriginY(const platform::View* view);
void setFrameOriginY(platform::View* view, float y);
platform::Size frameSize(const platform::View* view);
void setFrameSize(platform::View* view, platform::Size size);
float frameWidth(const platform::View* view);
void setFrameWidth(platform::View* view, float width);
float frameHeight(const platform::View* view);
void setFrameHeight(platform::View* view, float height);
// The frame's maximum x; the setter places the frame's origin at the value less the bounds width,
// so a view under a transform keeps its untransformed width to the left of the edge.
float rightEdge(const platform::View* view);
void setRightEdge(platform::View* view, float rightEdge);
// The same vertically, with the bounds height.
float bottomEdge(const platform::View* view);
void setBottomEdge(platform::View* view, float bottomEdge);
// The corner radius of the view's layer.
float cornerRadius(const platform::View* view);
void setCornerRadius(platform::View* view, float radius);

// --- Placement ---

// Origin x to floorf(x), then y to floorf(y).
void ensureIntegralOrigin(platform::View* view);
// The frame centred in the superview's bounds, its origin on the screen grid; without a superview
// nothing happens.
void centerInSuperview(platform::View* view);
// Origin x = grid-rounded (superview bounds width − frame width) / 2; the superview's bounds
// origin is not added.
void centerHorizontally(platform::View* view);
void centerVertically(platform::View* view);
// Origin x = other's origin x + grid-rounded (other's width − own width) / 2. Both frames are taken
// as they are, so the two views should share a superview.
void centerHorizontallyWith(platform::View* view, const platform::View* other);
void centerVerticallyWith(platform::View* view, const platform::View* other);
void centerWith(platform::View* view, const platform::View* other);
// Asks sizeThatFits for (w, 1024) with w = max(0, width) and takes the answer, no wider than w.
void sizeToFitInWidth(platform::View* view, float width);
// The frame size becomes screenSize().
void resizeToScreen(platform::View* view);
// setNeedsLayout, then layoutIfNeeded.
void forceLayoutImmediately(platform::View* view);

// A view of class V made with the frame and given the background colour.
template <typename V = platform::View>
std::shared_ptr<V> makeViewWithFrame(const platform::Rect& frame, const platform::Color& backgroundColor)
{
    auto view = std::make_shared<V>(frame);
    view->setBackgroundColor(backgroundColor);
    return view;
}

// The view of the key window's root view controller, or null.
std::shared_ptr<platform::View> rootView();
// The key window's size ((0, 0) without one), with width and height swapped when the root view is
// turned by a quarter turn, so a landscape interface reports its landscape size.
platform::Size screenSize();
// The status bar's height in either orientation: the smaller side of its frame.
float ts_statusBarHeight();
// Whether an alert or an action sheet is up: with at least two windows, the last one holds one.
bool ts_isShowingAlertViewOrActionSheet();

// --- Searches up the tree ---
// "Of class" means a kind of the class (a subclass passes); a protocol is an abstract class here,
// so the protocol searches are the same searches.

// The receiver or its nearest ancestor that is a T.
template <typename T> T* nearestAncestorViewOfClass(platform::View* view)
{
    for (platform::View* v = view; v; v = v->superview()) {
        if (auto* found = dynamic_cast<T*>(v))
            return found;
    }
    return nullptr;
}
template <typename P> P* nearestAncestorViewOfProtocol(platform::View* view)
{
    return nearestAncestorViewOfClass<P>(view);
}
// The receiver or its nearest ancestor whose class name begins with the prefix.
platform::View* nearestAncestorViewOfClassWithPrefix(platform::View* view, const QString& prefix);

// Whether some ancestor (the receiver itself not counted) is a T.
template <typename T> bool isDescendantOfViewOfClass(const platform::View* view)
{
    return view && nearestAncestorViewOfClass<const T>(view->superview()) != nullptr;
}
// Whether ancestor is one of the view's ancestors; a view is not its own descendant.
bool ts_isDescendantOfView(const platform::View* view, const platform::View* ancestor);

// The ancestors (the receiver excluded) that are Ts, nearest first; empty when there are none.
template <typename T> std::vector<T*> ancestorViewsOfClass(const platform::View* view)
{
    std::vector<T*> out;
    for (platform::View* v = view ? view->superview() : nullptr; v; v = v->superview()) {
        if (auto* found = dynamic_cast<T*>(v))
            out.push_back(found);
    }
    return out;
}
std::vector<platform::View*> ancestorViews(const platform::View* view);
template <typename T> T* ts_firstAncestorOfClass(const platform::View* view)
{
    const auto ancestors = ancestorViewsOfClass<T>(view);
    return ancestors.empty() ? nullptr : ancestors.front();
}

// --- Searches down the tree ---
// Depth-first pre-order: the receiver, then each subview's subtree in subview order.

platform::View* ts_firstDescendantPassingTest(
    platform::View* view, const std::function<bool(platform::View*)>& test);
template <typename T> T* ts_firstDescendantOfClass(platform::View* view)
{
    return dynamic_cast<T*>(ts_firstDescendantPassingTest(
        view, [](platform::View* v) { return dynamic_cast<T*>(v) != nullptr; }));
}
// The first responder, when it is in the subtree.
platform::View* firstResponderSubview(platform::View* view);
// The first responder in the subtree when it is a text field or a text view, else null.
platform::View* firstResponderTextSubview(platform::View* view);
// The first view that could become first responder.
platform::View* ts_firstResponderCandidate(platform::View* view);
// The first scroll view that is shown: alpha above 0, not hidden, bounds not empty.
platform::ScrollView* ts_firstDisplayedScrollView(platform::View* view);
// Every descendant that is a T, the receiver excluded, in pre-order. Empty when there are none,
// which is what callers test for.
template <typename T> std::vector<T*> ts_descendantsOfClass(const platform::View* view)
{
    std::vector<T*> out;
    if (!view)
        return out;
    std::function<void(const platform::View&)> walk = [&](const platform::View& parent) {
        for (const auto& sub : parent.subviews()) {
            if (auto* found = dynamic_cast<T*>(sub.get()))
                out.push_back(found);
            walk(*sub);
        }
    };
    walk(*view);
    return out;
}

// --- Animations ---

inline constexpr double kTSViewFadeDuration = 0.3;

// Adds view to parent faded out (without animating the add), then fades it in to the alpha it had
// over the duration.
void addSubviewAnimated(platform::View* parent, const std::shared_ptr<platform::View>& view,
    double duration = kTSViewFadeDuration);
// Fades the view out over the duration (touches still reach it meanwhile) and then removes it from its
// superview and calls finished, also when the fade was interrupted. The view is held until then.
void removeFromSuperviewAnimated(const std::shared_ptr<platform::View>& view,
    double duration = kTSViewFadeDuration, std::function<void()> finished = {});
// The program's standard animation: a spring lasting 5/3 of the duration, damped so that it never
// overshoots.
void ts_animateWithDuration(double duration, const std::function<void()>& animations,
    std::function<void(bool finished)> completion = {});

// --- Debugging ---

// The view's description without its " layer = <…>" part.
QString ts_descriptionWithoutLayer(const platform::View* view);
// Two spaces per level, the description without layer, then each subview's one level deeper on a
// line of its own.
QString ts_recursiveDescription(const platform::View* view, unsigned level = 0);
// Marks (with a translucent red view tagged kTSNonIntegralOriginMarkerTag) and logs the views of
// the subtree whose origin in the window falls between pixels; unmarks those that are aligned again.
inline constexpr std::int32_t kTSNonIntegralOriginMarkerTag = 666;
void markAndLogViewsWithNonIntegralOrigins(platform::View* view);
