#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Label;
} // namespace platform
class TSSection;

// The rounded badge of a section's unread count at the right of a section row. It follows its
// section: the count notifications update it, and while a request to mark the section read runs it
// shows a small spinner instead of the number, until the answer comes. Main thread.
class TSUnreadCountView : public platform::Control {
public:
    explicit TSUnreadCountView(std::int32_t displayStyle = 0);
    ~TSUnreadCountView() override;
    QString className() const override { return QStringLiteral("TSUnreadCountView"); }

    static constexpr std::uint32_t kDefaultMaxUnreadCount = 99;
    static constexpr float kMinimumWidth = 32;

    const std::shared_ptr<TSSection>& section() const { return section_; }
    // Follows the section's notifications; an equal section changes nothing.
    void setSection(const std::shared_ptr<TSSection>& section);
    std::uint32_t unreadCount() const { return unreadCount_; }
    void setUnreadCount(std::uint32_t count);
    std::uint32_t maxUnreadCount() const { return maxUnreadCount_; }
    // Counts at or above the cap show as the cap and "+", once a cap was set.
    void setMaxUnreadCount(std::uint32_t count);
    bool showsSpinny() const { return showsSpinny_; }
    void setShowsSpinny(bool shows);
    bool useClearBackground() const { return useClearBackground_; }
    void setUseClearBackground(bool clear) { useClearBackground_ = clear; }
    QString text() const;
    // Tells the owner the count changed by itself.
    std::function<void()> needsRelayout;

    void setHighlighted(bool highlighted) override;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    void updateText();
    platform::Color bubbleFillColor() const;

    std::int32_t displayStyle_;
    std::shared_ptr<TSSection> section_;
    std::uint32_t unreadCount_ = 0;
    std::uint32_t maxUnreadCount_ = 0;
    bool maxUnreadCountIsSet_ = false;
    bool showsSpinny_ = false;
    bool useClearBackground_ = false;
    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::ActivityIndicatorView> spinny_;
    std::vector<platform::ObservationToken> observations_;
};
