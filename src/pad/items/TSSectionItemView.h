#pragma once

#include "foundation/TSRootActions.h"
#include "pad/items/TSItemView.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/ObservationToken.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TSSection;
class TSSectionItem;

namespace platform {
class Control;
}

// An item that stands for a whole section (a magazine someone shared) on a tablet page: the
// section's tile, with the sharer's strip under it when the sharer is not the section's own author.
// Tapping the tile opens the section. Cannot be selected into full-page detail and has no flip
// button of its own. Main thread.
class TSSectionItemView : public TSItemView {
public:
    explicit TSSectionItemView(const platform::Rect& frame = platform::Rect());
    ~TSSectionItemView() override;

    // The views this one is built of, which their own view classes make: the sharer strip (for this
    // view, its title not inline) and the section's tile (its artwork's colour while loading, the
    // metric line shown, no add button). Until they are installed a plain view and a plain button
    // stand in.
    struct Parts {
        std::function<std::shared_ptr<platform::View>(TSSectionItemView&)> makePrimarySource;
        std::function<std::shared_ptr<platform::Control>(const std::shared_ptr<TSSection>&)> makeTile;
        std::function<void(platform::Control&, bool showAuthor)> setTileShowsAuthor;
    };
    static Parts parts();
    // Fills one part; each installer fills only its own, so their order does not matter. A part is
    // filled once: filling one that is set asserts and keeps the first. An empty one empties it.
    template <typename Part> static void setPart(Part Parts::*slot, std::type_identity_t<Part> part)
    {
        Parts installed = parts();
        if (installed.*slot && part) {
            reportPartAlreadySet();
            return;
        }
        installed.*slot = std::move(part);
        replaceParts(std::move(installed));
    }
    // Empties every part, or puts a test's stand-ins in all of them at once.
    static void resetPartsForTesting(Parts parts = {});
    static void registerItemViewClass();

    // The tile's shape, width to height.
    static constexpr float kTileAspectWidth = 5;
    static constexpr float kTileAspectHeight = 6;
    static constexpr float kStripGap = 10;

    std::shared_ptr<TSSectionItem> sectionItem() const;
    bool canSelect() const override { return false; }
    bool shouldLayoutFullBleedToTopWithFrame(const platform::Rect&) override { return false; }
    bool shouldShowCuratorButton() const override { return false; }
    bool isAccessibilityElement() const override { return false; }
    // Whether the strip names the sharer: not when the sharer is the section's own author.
    bool shouldShowPrimarySourceAuthor() const;
    std::vector<platform::View*> accessibleElements() const;

    void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void layoutSubviews() override;
    void layoutTileButton();
    void tappedTileButton();

    platform::View* primarySourceView() const { return primarySourceView_.get(); }
    platform::Control* tileButton() const { return tileButton_.get(); }

private:
    static void replaceParts(Parts parts);
    static void reportPartAlreadySet();
    std::shared_ptr<platform::View> primarySourceView_;
    std::shared_ptr<platform::Control> tileButton_;
    platform::ObservationToken sectionActivityToken_;
};
