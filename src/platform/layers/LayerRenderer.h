#pragma once

#include "platform/graphics/Image.h"

#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <memory>

class QPainter;

namespace platform {

class GraphicsContext;
class Layer;

// The compositor: draws a layer tree with QPainter.
//
// Each layer is drawn in its own plane: its bounds' coordinates reach the pixels through the
// projective transform of that plane (the z = 0 plane under the accumulated 4×4 transform), so a
// layer under perspective is drawn foreshortened. An ordinary layer flattens its sublayers into its
// plane; a TransformLayer's sublayers (and those of nested transform layers) stay in one 3-D space,
// are sorted by the depth of their centres and drawn back to front. A single-sided layer whose back
// faces the viewer is skipped with its subtree. For each layer, in order: shadow, background,
// contents (with rect, gravity and the image's own scale), sublayers (clipped to the rounded bounds
// when masksToBounds), border. Opacity multiplies down the tree (no group compositing).
//
// Main thread only: the walk reads the live layer tree, which it does not own and which only the
// main thread changes. Work that wants a picture elsewhere takes it here and hands over the image.
class LayerRenderer {
public:
    // Model values, or the presentation values of running animations at the current media time.
    enum class Source { Model, Presentation };

    // The layer's subtree in the layer's own bounds (its position and transform play no part), as
    // an image of the bounds' size at `scale`, transparent where nothing is drawn. Null for empty bounds.
    static std::shared_ptr<Image> renderImage(
        const Layer& layer, float scale, Source source = Source::Presentation);
    // Draws the subtree into `target`; `boundsToPixels` maps the layer's bounds coordinates to the
    // target's pixels.
    static void render(const Layer& layer, QImage& target, const QTransform& boundsToPixels,
        Source source = Source::Presentation);
    // The same for a picture taken once (a page's, to turn it): the same pixels, but pictures
    // filtered to a new size are not kept for it and its text is drawn on the calling thread, so
    // that what the screen keeps (filtered pictures, the helpers' glyphs) stays the screen's.
    static void renderPicture(const Layer& layer, QImage& target, const QTransform& boundsToPixels,
        Source source = Source::Presentation);
    // Whether render() with this map certainly paints every pixel of `pixels` opaque: the layer or a
    // sublayer a few levels down, square on the pixel grid, unanimated and fully shown, fills them
    // with an opaque background (what lies on it is drawn over it). What was in the target there
    // then never shows.
    static bool paintsOpaquely(const Layer& layer, const QTransform& boundsToPixels, const QRect& pixels);
    // Finds out now what drawing these contents first has to learn of them (whether every pixel is
    // opaque, which decides what they hide): a picture made ahead of its first frame, as a page's
    // snapshot is, is then not read whole in that frame.
    static void prepareContents(const Image& contents);
    // Draws the subtree into a context's user space (the layer's bounds coordinates), as
    // drawing code does for snapshots.
    static void renderInContext(
        const Layer& layer, GraphicsContext& context, Source source = Source::Presentation);
    // The same with a painter already set up; its transform maps the layer's bounds coordinates.
    static void renderWithPainter(
        const Layer& layer, QPainter& painter, Source source = Source::Presentation);
};

} // namespace platform
