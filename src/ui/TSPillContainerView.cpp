#include "ui/TSPillContainerView.h"

#include "foundation/DeviceUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSTextView.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {
constexpr platform::ControlAction kContactsButtonTapped { "contactsButtonTapped:" };
}

TSPillContainerView::TSPillContainerView(const Rect& frame)
    : View(frame)
{
    handle(kContactsButtonTapped, [this](platform::Control*) {
        if (auto delegate = delegate_.lock())
            delegate->pillContainerViewContactsButtonPressed(*this);
    });
}

TSPillContainerView::~TSPillContainerView() = default;

void TSPillContainerView::setDesiredHeight(float height)
{
    if (height == desiredHeight_)
        return;
    willChange(QStringLiteral("desiredHeight"));
    desiredHeight_ = height;
    didChange(QStringLiteral("desiredHeight"));
}

void TSPillContainerView::setToFieldPlaceholderText(const QString& text)
{
    if (text == toFieldPlaceholderText_ && text.isNull() == toFieldPlaceholderText_.isNull())
        return;
    toFieldPlaceholderText_ = text;
    setNeedsLayout();
}

void TSPillContainerView::addPillWithSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (textView_)
        textView_->setText(QString(""));
    for (const auto& existing : sections()) {
        if (platform::objectsEqual(existing.get(), section.get()))
            return;
    }
    auto pill = TSPillView::create();
    pill->setDelegate(std::weak_ptr<TSPillViewDelegate>(
        std::static_pointer_cast<TSPillContainerView>(sharedFrom(static_cast<platform::Object*>(this)))));
    pill->setSection(section);
    pillViews_.push_back(pill);
    addSubview(pill);
    setNeedsLayout();
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewContactsDidChange(*this);
}

void TSPillContainerView::removeAllPills()
{
    for (const auto& pill : pillViews_)
        pill->removeFromSuperview();
    pillViews_.clear();
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewContactsDidChange(*this);
}

void TSPillContainerView::selectLastPill()
{
    if (!pillViews_.empty())
        pillViews_.back()->setSelected(true);
}

std::vector<std::shared_ptr<TSSection>> TSPillContainerView::sections() const
{
    std::vector<std::shared_ptr<TSSection>> out;
    for (const auto& pill : pillViews_) {
        if (pill->section())
            out.push_back(pill->section());
    }
    return out;
}

QString TSPillContainerView::text() const
{
    return textView_ ? textView_->text() : QString();
}

bool TSPillContainerView::becomeFirstResponder()
{
    if (!textView_) {
        shouldBecomeFirstResponderAfterLayout_ = true;
        return false;
    }
    return textView_->becomeFirstResponder();
}

bool TSPillContainerView::isFirstResponder() const
{
    if (textView_ && textView_->isFirstResponder())
        return true;
    for (const auto& pill : pillViews_) {
        if (pill->isSelected())
            return true;
    }
    return false;
}

bool TSPillContainerView::resignFirstResponder()
{
    bool result = textView_ ? textView_->resignFirstResponder() : false;
    for (const auto& pill : pillViews_) {
        if (pill->isSelected()) {
            pill->setSelected(false);
            result = true;
        }
    }
    if (result) {
        if (auto delegate = delegate_.lock())
            delegate->pillContainerViewWillEndEditing(*this);
    }
    return result;
}

platform::View* TSPillContainerView::hitTest(platform::Point point, const platform::Event* event)
{
    platform::View* hit = View::hitTest(point, event);
    if (hit == this && textView_ && !textView_->isFirstResponder())
        textView_->becomeFirstResponder();
    return hit;
}

void TSPillContainerView::layoutSubviews()
{
    View::layoutSubviews();
    const float width = bounds().size.width;
    if (!toLabel_) {
        toLabel_ = std::make_shared<platform::Label>();
        toLabel_->setTextColor(platform::Color::white(2.0f / 3));
        toLabel_->setFont(defaultFontOfSize(16, 1));
        addSubview(toLabel_);
    }
    toLabel_->setText(toFieldTitle_);
    toLabel_->setFrame(
        Rect(kLeftMargin, kTopMargin, toLabel_->sizeThatFits(Size(width, kRowHeight)).width, kRowHeight));

    float x = toLabel_->frame().maxX() + kGap;
    float y = kTopMargin;
    float right = width;
    if (shouldShowContactsButton_) {
        if (!contactsButton_) {
            contactsButton_ = std::make_shared<TSButton>();
            contactsButton_->setImage(
                ts_imageNamed(QStringLiteral("contacts-button.png")), platform::ControlStateNormal);
            contactsButton_->setImage(
                ts_imageNamed(QStringLiteral("contacts-button-down.png")), platform::ControlStateHighlighted);
            contactsButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kContactsButtonTapped, platform::ControlEventTouchUpInside);
            contactsButton_->setHitOutset(19);
            addSubview(contactsButton_);
        }
        contactsButton_->setFrame(Rect(bounds().maxX() - 25 - 15, kTopMargin, 25, 25));
        right = width - (contactsButton_->frame().size.width + 15);
    }
    for (const auto& pill : pillViews_) {
        const Size size = pill->sizeThatFits(Size(width, kRowHeight));
        if (x + size.width + kGap > right) {
            y += kRowPitch;
            x = kLeftMargin;
            right = width;
        }
        pill->setFrame(Rect(x, y, size.width, size.height));
        x = std::floor(pill->frame().maxX() + kGap);
    }

    if (!textView_) {
        textView_ = std::make_shared<TSTextView>();
        textView_->setBackgroundColor(platform::Color::clear());
        textView_->setTintColor(TSColorPalette::tessaryLinkColor());
        textView_->setDelegate(
            std::static_pointer_cast<TSPillContainerView>(sharedFrom(static_cast<platform::Object*>(this))));
        textView_->setKeyboardType(platform::KeyboardType::EmailAddress);
        textView_->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        textView_->setAutocorrectionType(platform::TextAutocorrectionType::No);
        textView_->setReturnKeyType(platform::ReturnKeyType::Done);
        textView_->setShowsVerticalScrollIndicator(false);
        textView_->setShowsHorizontalScrollIndicator(false);
        textView_->setFont(TSPillView::font());
        addSubview(textView_);
        textView_->setPlaceholderTextFont(textView_->font());
        textView_->setPlaceholderTextInset(
            ts_systemVersionIs7_0OrGreater() ? platform::Point(5, 3) : platform::Point(8, 4));
        contentSizeToken_ = textView_->addObserver(
            QStringLiteral("contentSize"), [this](const platform::KeyValueChange&) { centreText(); },
            platform::Observable::New | platform::Observable::Initial);
    }
    textView_->setPlaceholderText(pillViews_.empty() ? toFieldPlaceholderText_ : QString());

    bool ownRow = false;
    if (ts_systemVersionIs7_0OrGreater()) {
        const Size measured = textView_->sizeThatFits(Size(width - x, kRowHeight));
        ownRow = x + std::max(kMinimumTypingWidth, measured.width) + kGap > right;
    } else {
        const Size measured
            = ts_integralSizeWithFont(textView_->text(), textView_->font(), Size(right - x - 16, 1e6f));
        ownRow = measured.height > kRowHeight;
    }
    const bool editing = textView_->isFirstResponder();
    if (!editing)
        setDesiredHeight(y + kRowHeight + kGap);
    if (ownRow) {
        y += kRowPitch;
        right = width;
        x = 10;
    }
    textView_->setFrame(Rect(x, y, right - x, kRowHeight));
    if (shouldBecomeFirstResponderAfterLayout_) {
        shouldBecomeFirstResponderAfterLayout_ = false;
        becomeFirstResponder();
    }
    if (textView_->isFirstResponder())
        setDesiredHeight(y + kRowHeight + kGap);
}

void TSPillContainerView::centreText()
{
    if (!textView_)
        return;
    const float c = TSRoundToPixelGrid(
        (textView_->platform::View::frame().size.height - textView_->contentSize().height) / 2);
    textView_->platform::ScrollView::setContentOffset(platform::Point(textView_->contentOffset().x, -c));
}

void TSPillContainerView::pillViewDidBecomeSelected(TSPillView& pill)
{
    for (const auto& other : pillViews_) {
        if (other.get() != &pill)
            other->setSelected(false);
    }
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewWillBeginEditing(*this);
    setNeedsLayout();
}

void TSPillContainerView::pillViewDidBecomeDeselected(TSPillView&)
{
}

void TSPillContainerView::pillViewWasDeleted(TSPillView& pill)
{
    auto self = sharedFrom(this);
    if (textView_)
        textView_->becomeFirstResponder();
    pill.removeFromSuperview();
    std::erase_if(pillViews_, [&](const auto& p) { return p.get() == &pill; });
    setNeedsLayout();
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewContactsDidChange(*this);
}

void TSPillContainerView::textViewDidBeginEditing(platform::TextView&)
{
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewWillBeginEditing(*this);
    setNeedsLayout();
}

bool TSPillContainerView::shouldChangeTextInRange(
    platform::TextView& textView, platform::Range range, const QString& replacement)
{
    const QString current = textView.text();
    if (current.isEmpty() && replacement.isEmpty()) {
        selectLastPill();
        return true;
    }
    QString after = current;
    after.replace(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length), replacement);
    auto delegate = delegate_.lock();
    return delegate ? delegate->pillContainerViewShouldUpdateWithText(*this, after) : false;
}

void TSPillContainerView::textViewDidChange(platform::TextView&)
{
    setNeedsLayout();
    if (auto delegate = delegate_.lock())
        delegate->pillContainerViewTextDidChange(*this);
}

void TSPillContainerView::textViewDidEndEditing(platform::TextView&)
{
    setNeedsLayout();
}
