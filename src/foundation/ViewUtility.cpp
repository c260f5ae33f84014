/*
 * Reads and changes view frames, places views, searches view trees, fades views in and out and
 * dumps trees as text. The placement functions compute an origin or size and hand it to the frame
 * setters, which read the whole frame, change one part and write it back. The downward searches
 * all run through ts_firstDescendantPassingTest and differ only in their test. Screen size, status
 * bar height and the alert check come from the shared application object at each call, so their
 * answers follow the current windows.
 */
#include "foundation/ViewUtility.h"

#include "foundation/GeometryUtility.h"
#include "foundation/Trampolines.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Text.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::View;

namespace {

// What sizeToFitInWidth offers as the height to fill: tall enough for any single view of the program.
constexpr float kFitHeight = 1024;

bool screenIsRetina()
{
    // The threshold sits between the scales 1 and 2, so no exact float comparison is needed; a
    // scale of 3 counts as well.
    return platform::Screen::mainScreen().scale() > 1.5f;
}

} // namespace

// Frame parts ----------------------------------------------------------------------------------------

Point frameOrigin(const View* view)
{
    return view ? view->frame().origin : Point();
}

void setFrameOrigin(View* view, Point origin)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.origin = origin;
    view->setFrame(frame);
}

float frameOriginX(const View* view)
{
    return view ? view->frame().origin.x : 0;
}

void setFrameOriginX(View* view, float x)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
}

float frameOriginY(const View* view)
{
    return view ? view->frame().origin.y : 0;
}

void setFrameOriginY(View* view, float y)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.origin.y = y;
    view->setFrame(frame);
}

Size frameSize(const View* view)
{
    return view ? view->frame().size : Size();
}

void setFrameSize(View* view, Size size)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.size = size;
    view->setFrame(frame);
}

float frameWidth(const View* view)
{
    return view ? view->frame().size.width : 0;
}

void setFrameWidth(View* view, float width)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.size.width = width;
    view->setFrame(frame);
}

float frameHeight(const View* view)
{
    return view ? view->frame().size.height : 0;
}

void setFrameHeight(View* view, float height)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.size.height = height;
    view->setFrame(frame);
}

float rightEdge(const View* view)
{
    return view ? view->frame().maxX() : 0;
}

void setRightEdge(View* view, float edge)
{
    // An edge of 320 and a bounds width of 100 give x = 220. rightEdge reads the frame's maximum
    // instead, so getter and setter agree only while frame and bounds are equally wide.
    if (view)
        setFrameOriginX(view, edge - view->bounds().size.width);
}

float bottomEdge(const View* view)
{
    return view ? view->frame().maxY() : 0;
}

void setBottomEdge(View* view, float edge)
{
    if (view)
        setFrameOriginY(view, edge - view->bounds().size.height);
}

float cornerRadius(const View* view)
{
    return view ? view->layer()->cornerRadius() : 0;
}

void setCornerRadius(View* view, float radius)
{
    if (view)
        view->layer()->setCornerRadius(radius);
}

// Placement ------------------------------------------------------------------------------------------

void ensureIntegralOrigin(View* view)
{
    if (!view)
        return;
    // Floor moves left and up for negative values too: -0.5 becomes -1. The size is untouched, so
    // the far edges may stay fractional.
    setFrameOriginX(view, std::floor(frameOriginX(view)));
    setFrameOriginY(view, std::floor(frameOriginY(view)));
}

void centerInSuperview(View* view)
{
    if (!view || !view->superview())
        return;
    view->setFrame(TSRectCenteredInRect(view->frame(), view->superview()->bounds()));
}

void centerHorizontally(View* view)
{
    if (!view)
        return;
    const float outer = view->superview() ? view->superview()->bounds().size.width : 0;
    // Without a superview the outer width is 0, so a view 100 wide gets x = -50 rather than being
    // left alone as in centerInSuperview.
    setFrameOriginX(view, TSRoundToScreenGrid((outer - frameWidth(view)) / 2));
}

void centerVertically(View* view)
{
    if (!view)
        return;
    const float outer = view->superview() ? view->superview()->bounds().size.height : 0;
    setFrameOriginY(view, TSRoundToScreenGrid((outer - frameHeight(view)) / 2));
}

void centerHorizontallyWith(View* view, const View* other)
{
    if (!view)
        return;
    // Only the offset is rounded, so a fractional origin of the other view carries over. A null
    // other counts as origin 0 and width 0, which centres the view on x = 0.
    setFrameOriginX(
        view, frameOriginX(other) + TSRoundToScreenGrid((frameWidth(other) - frameWidth(view)) / 2));
}

void centerVerticallyWith(View* view, const View* other)
{
    if (!view)
        return;
    setFrameOriginY(
        view, frameOriginY(other) + TSRoundToScreenGrid((frameHeight(other) - frameHeight(view)) / 2));
}

void centerWith(View* view, const View* other)
{
    centerHorizontallyWith(view, other);
    centerVerticallyWith(view, other);
}

void sizeToFitInWidth(View* view, float width)
{
    if (!view)
        return;
    const float w = std::max(0.0f, width);
    const Size fits = view->sizeThatFits(Size(w, kFitHeight));
    // The view may answer wider than it was offered: for a width of 200 and an answer of 230 by 40
    // the size becomes 200 by 40. The height is not capped, not even at kFitHeight.
    setFrameSize(view, Size(std::min(fits.width, w), fits.height));
}

void resizeToScreen(View* view)
{
    if (view)
        setFrameSize(view, screenSize());
}

void forceLayoutImmediately(View* view)
{
    if (!view)
        return;
    // Marking comes first, so that layoutIfNeeded has a pending layout to carry out.
    view->setNeedsLayout();
    view->layoutIfNeeded();
}

std::shared_ptr<View> rootView()
{
    platform::Window* window = platform::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    const auto controller = window->rootViewController();
    return controller ? controller->view() : nullptr;
}

Size screenSize()
{
    platform::Window* window = platform::Application::shared().keyWindow();
    Size size = window ? window->frame().size : Size();
    const auto root = rootView();
    const platform::AffineTransform transform = root ? root->transform() : platform::AffineTransform();
    if (!transform.isIdentity()) {
        // A half turn on top of the root's rotation gives the identity only for a root turned upside
        // down; for a quarter turn (landscape) it does not, and the size is the landscape one. Float
        // sines leave crumbs around the exact values, hence the tolerance.
        const platform::AffineTransform turned = transform.rotated(3.1415927f);
        constexpr float kTolerance = 1e-4f;
        const bool identity = std::abs(turned.a - 1) < kTolerance && std::abs(turned.b) < kTolerance
            && std::abs(turned.c) < kTolerance && std::abs(turned.d - 1) < kTolerance
            && std::abs(turned.tx) < kTolerance && std::abs(turned.ty) < kTolerance;
        // In a 320 by 480 window a quarter-turned root has a and d near 0 here, so the result is
        // 480 by 320. An upside-down root has them near 1 and keeps 320 by 480.
        if (!identity)
            std::swap(size.width, size.height);
    }
    return size;
}

float ts_statusBarHeight()
{
    const Size size = platform::Application::shared().statusBarFrame().size;
    // A bar frame of 20 by 480 and one of 320 by 20 both give 20, so the orientation need not be
    // known.
    return std::min(size.width, size.height);
}

bool ts_isShowingAlertViewOrActionSheet()
{
    const auto windows = platform::Application::shared().windows();
    // One window alone is never searched, and with several only the last one is, from the window
    // itself downwards.
    if (windows.size() < 2)
        return false;
    return ts_firstDescendantPassingTest(windows.back().get(), [](View* v) {
        return dynamic_cast<platform::AlertView*>(v) || dynamic_cast<platform::ActionSheet*>(v);
    }) != nullptr;
}

// Searches ------------------------------------------------------------------------------------------

View* nearestAncestorViewOfClassWithPrefix(View* view, const QString& prefix)
{
    for (View* v = view; v; v = v->superview()) {
        if (v->className().startsWith(prefix))
            return v;
    }
    return nullptr;
}

bool ts_isDescendantOfView(const View* view, const View* ancestor)
{
    if (!view || !ancestor)
        return false;
    for (const View* v = view->superview(); v; v = v->superview()) {
        if (v == ancestor)
            return true;
    }
    return false;
}

std::vector<View*> ancestorViews(const View* view)
{
    return ancestorViewsOfClass<View>(view);
}

// The test runs on the view itself first and is not called again after the first match. The result
// is a borrowed pointer: it stays valid only while the tree or another owner keeps that view
// alive.
View* ts_firstDescendantPassingTest(View* view, const std::function<bool(View*)>& test)
{
    if (!view || !test)
        return nullptr;
    if (test(view))
        return view;
    // A copy: the test may change the tree.
    const auto subviews = view->subviews();
    for (const auto& sub : subviews) {
        if (View* found = ts_firstDescendantPassingTest(sub.get(), test))
            return found;
    }
    return nullptr;
}

View* firstResponderSubview(View* view)
{
    return ts_firstDescendantPassingTest(view, [](View* v) { return v->isFirstResponder(); });
}

View* firstResponderTextSubview(View* view)
{
    View* responder = firstResponderSubview(view);
    // The search has already stopped at the first responder, so one that is not a text view gives
    // null instead of a further search. Casting a null responder gives null too.
    if (dynamic_cast<platform::TextField*>(responder) || dynamic_cast<platform::TextView*>(responder))
        return responder;
    return nullptr;
}

View* ts_firstResponderCandidate(View* view)
{
    return ts_firstDescendantPassingTest(view, [](View* v) { return v->canBecomeFirstResponder(); });
}

platform::ScrollView* ts_firstDisplayedScrollView(View* view)
{
    // The static_cast is valid only because the test accepts nothing but scroll views; keep the
    // dynamic_cast in it. Alpha and hidden are checked on the scroll view alone, so one inside a
    // hidden parent can still be returned.
    return static_cast<platform::ScrollView*>(ts_firstDescendantPassingTest(view, [](View* v) {
        return dynamic_cast<platform::ScrollView*>(v) && v->alpha() > 0 && !v->isHidden()
            && !v->bounds().isEmpty();
    }));
}

// Animations ----------------------------------------------------------------------------------------

void addSubviewAnimated(View* parent, const std::shared_ptr<View>& view, double duration)
{
    if (!parent || !view)
        return;
    // The target alpha is read before it is set to 0, so a view at 0.5 fades in to 0.5. Animations
    // are off while the view is cleared and added, or an enclosing animation could pick up those
    // changes. They are switched back on only if they were on before.
    const float alpha = view->alpha();
    const bool wereEnabled = View::areAnimationsEnabled();
    if (wereEnabled)
        View::setAnimationsEnabled(false);
    view->setAlpha(0);
    parent->addSubview(view);
    if (wereEnabled)
        View::setAnimationsEnabled(true);

    // The fade goes through the same begin/commit context as every animated send of the program.
    const auto hooks = TSViewAnimationHooks::installed();
    // Without installed hooks the alpha is still restored, just outside this begin/commit pair, so
    // the view does not stay invisible.
    if (hooks) {
        hooks->beginAnimations();
        hooks->setAnimationDuration(duration);
    }
    view->setAlpha(alpha);
    if (hooks)
        hooks->commitAnimations();
}

void removeFromSuperviewAnimated(
    const std::shared_ptr<View>& view, double duration, std::function<void()> finished)
{
    // A null view returns without calling finished, so callers cannot rely on that callback for
    // cleanup in this case.
    if (!view)
        return;
    // Both lambdas hold the view. By the time finished runs, the view has left its superview, and
    // its alpha is still 0: set it before showing the view again, because addSubviewAnimated would
    // take 0 as its target.
    View::animate(
        duration, 0, platform::ViewAnimationOptionAllowUserInteraction, [view] { view->setAlpha(0); },
        [view, finished = std::move(finished)](bool) {
            view->removeFromSuperview();
            if (finished)
                finished();
        });
}

// A duration of 0.3 gives a spring of 0.5 seconds, so the completion comes later than the duration
// passed in suggests.
void ts_animateWithDuration(
    double duration, const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    // 5/3 of the duration in double, damped far past critical so it never overshoots, paced by the
    // spring alone (the linear curve).
    View::animateUsingSpring(duration * 5.0 / 3.0, 0, 500, 0, platform::ViewAnimationOptionCurveLinear,
        animations, std::move(completion));
}

// Debugging -----------------------------------------------------------------------------------------

QString ts_descriptionWithoutLayer(const View* view)
{
    if (!view)
        return QString();
    // The pattern stops before the next ">", which stays in the text. Only the first match is
    // removed.
    static const QRegularExpression layerPart(QStringLiteral(" layer = <[^>]*"));
    QString description = view->description();
    const QRegularExpressionMatch match = layerPart.match(description);
    if (match.hasMatch())
        description.remove(match.capturedStart(), match.capturedLength());
    return description;
}

QString ts_recursiveDescription(const View* view, unsigned level)
{
    if (!view)
        return QString();
    // A root A with one subview B gives "A", a line break and "  B"; the text does not end in a
    // line break.
    QString out = QStringLiteral("  ").repeated(qsizetype(level)) + ts_descriptionWithoutLayer(view);
    for (const auto& sub : view->subviews())
        out += QLatin1Char('\n') + ts_recursiveDescription(sub.get(), level + 1);
    return out;
}

void markAndLogViewsWithNonIntegralOrigins(View* view)
{
    if (!view)
        return;
    const Point inWindow = view->convertPointToView(view->frame().origin, nullptr);
    const bool retina = screenIsRetina();
    // 10 is aligned on any screen, 10.5 only when screenIsRetina holds, and 10.25 on none. Halves
    // are exact in binary, so plain equality works.
    const auto aligned = [retina](float c) {
        const double floored = std::floor(c);
        return double(c) == floored || (retina && double(c) == floored + 0.5);
    };
    const bool isAligned = aligned(inWindow.x) && aligned(inWindow.y);
    View* marker = nullptr;
    for (const auto& sub : view->subviews()) {
        // A marker from an earlier call is found by its tag and reused, so repeated calls do not
        // pile up markers. No other subview may use this tag, or it would be taken for the marker.
        if (sub->tag() == kTSNonIntegralOriginMarkerTag) {
            marker = sub.get();
            break;
        }
    }
    if (!isAligned) {
        if (!marker) {
            auto made = View::create(Rect());
            made->setBackgroundColor(platform::Color::rgb(1, 0, 0, 0.5f));
            made->setTag(kTSNonIntegralOriginMarkerTag);
            view->addSubview(made);
            // The raw pointer outlives the local owner because the view now holds the marker as a
            // subview.
            marker = made.get();
        }
        // The frame and the front position are set again on each call, since the view may have
        // been resized or given new subviews after the marker was made.
        marker->setFrame(view->bounds());
        view->bringSubviewToFront(marker);
        TS_LOG_WARNING(platform::format("View with non-integral origin: %@", view->description()));
    }
    // An aligned view keeps its marker hidden instead of losing it, ready for the next
    // misalignment.
    if (marker)
        marker->setHidden(isAligned);
    // The marker is not walked: it only covers its view and has nothing of its own to check.
    const auto subviews = view->subviews();
    for (const auto& sub : subviews) {
        if (sub.get() != marker)
            markAndLogViewsWithNonIntegralOrigins(sub.get());
    }
}
