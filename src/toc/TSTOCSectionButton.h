#pragma once

#include "toc/TSTOCButton.h"

#include <memory>

class TSFeed;
class TSItem;
class TSSection;
class TSTOCSectionButtonDelegate;

namespace platform {
class GraphicsContext;
class Label;
} // namespace platform

// The tile of one section on a table-of-contents page: the section's colour band and name, a close
// button in edit mode, and the state its page drives (live or static content, removal). The page is
// its delegate and the target of its taps.
class TSTOCSectionButton : public TSTOCButton {
public:
    TSTOCSectionButton(const platform::Rect& frame, std::shared_ptr<TSFeed> feed, bool isCoverStories,
        bool showsLiveContent);
    ~TSTOCSectionButton() override;

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    std::shared_ptr<TSSection> section() const;
    QString sectionIdentifier() const;
    bool isCoverStories() const { return isCoverStories_; }

    std::shared_ptr<TSTOCSectionButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTOCSectionButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    bool hasDelegate(const TSTOCSectionButtonDelegate* delegate) const;

    bool showsLiveContent() const { return showsLiveContent_; }
    void setShowsLiveContent(bool on);
    bool showsRemoveButton() const { return showsRemoveButton_; }
    void setShowsRemoveButton(bool on);
    // A tile whose section is being removed takes no new items.
    bool isRemoving() const { return removing_; }
    void setRemoving(bool on) { removing_ = on; }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item);
    void updateItemAndLoadingState();
    void showTemporaryLoadingProgress();
    void resetSubviews();

    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    // The close button (made on the first layout in edit mode).
    const std::shared_ptr<TSButton>& removeButton() const { return removeButton_; }

private:
    void contentDidChange();

    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSItem> item_;
    std::weak_ptr<TSTOCSectionButtonDelegate> delegate_;
    std::shared_ptr<platform::Label> titleView_;
    std::shared_ptr<TSButton> removeButton_;
    bool isCoverStories_ = false;
    bool showsLiveContent_ = true;
    bool showsRemoveButton_ = false;
    bool removing_ = false;
};
