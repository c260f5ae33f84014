#include "platform/ui/NavigationItem.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

const QString kNavigationTitleKey = QStringLiteral("title");
const QString kTitleViewKey = QStringLiteral("titleView");
const QString kPromptKey = QStringLiteral("prompt");
const QString kBackItemKey = QStringLiteral("backBarButtonItem");
const QString kHidesBackButtonKey = QStringLiteral("hidesBackButton");
const QString kLeftItemKey = QStringLiteral("leftBarButtonItem");
const QString kRightItemKey = QStringLiteral("rightBarButtonItem");
const QString kLeftItemsKey = QStringLiteral("leftBarButtonItems");
const QString kRightItemsKey = QStringLiteral("rightBarButtonItems");

Value objectValue(const std::shared_ptr<Object>& object)
{
    return object ? Value(object) : Value::null();
}

Value itemsValue(const std::vector<std::shared_ptr<BarButtonItem>>& items)
{
    Value::Array array;
    for (const auto& item : items)
        array.append(Value(std::static_pointer_cast<Object>(item)));
    return std::move(array).build();
}

} // namespace

NavigationItem::NavigationItem(const QString& title)
    : title_(title)
{
}

NavigationItem::~NavigationItem() = default;

void NavigationItem::setTitle(const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kNavigationTitleKey);
    title_ = title;
    didChange(kNavigationTitleKey);
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kTitleViewKey);
    titleView_ = std::move(view);
    didChange(kTitleViewKey);
}

void NavigationItem::setPrompt(const QString& prompt)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kPromptKey);
    prompt_ = prompt;
    didChange(kPromptKey);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kBackItemKey);
    backItem_ = std::move(item);
    didChange(kBackItemKey);
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/)
{
    TS_ASSERT_MAIN_THREAD();
    willChange(kHidesBackButtonKey);
    hidesBackButton_ = hides;
    didChange(kHidesBackButtonKey);
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const
{
    return leftItems_.empty() ? nullptr : leftItems_.front();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const
{
    return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::replaceItems(std::vector<std::shared_ptr<BarButtonItem>>& items,
    std::vector<std::shared_ptr<BarButtonItem>> newItems, const QString& singleKey, const QString& listKey)
{
    TS_ASSERT_MAIN_THREAD();
    std::erase(newItems, nullptr);
    willChange(listKey);
    willChange(singleKey);
    items = std::move(newItems);
    didChange(singleKey);
    didChange(listKey);
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool /*animated*/)
{
    replaceItems(leftItems_, { std::move(item) }, kLeftItemKey, kLeftItemsKey);
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool /*animated*/)
{
    replaceItems(rightItems_, { std::move(item) }, kRightItemKey, kRightItemsKey);
}

void NavigationItem::setLeftBarButtonItems(
    std::vector<std::shared_ptr<BarButtonItem>> items, bool /*animated*/)
{
    replaceItems(leftItems_, std::move(items), kLeftItemKey, kLeftItemsKey);
}

void NavigationItem::setRightBarButtonItems(
    std::vector<std::shared_ptr<BarButtonItem>> items, bool /*animated*/)
{
    replaceItems(rightItems_, std::move(items), kRightItemKey, kRightItemsKey);
}

QString NavigationItem::description() const
{
    return QStringLiteral("<NavigationItem: title = %1>").arg(title_);
}

Value NavigationItem::observedValue(const QString& key) const
{
    if (key == kNavigationTitleKey)
        return title_.isNull() ? Value::null() : Value(title_);
    if (key == kPromptKey)
        return prompt_.isNull() ? Value::null() : Value(prompt_);
    if (key == kTitleViewKey)
        return objectValue(titleView_);
    if (key == kBackItemKey)
        return objectValue(backItem_);
    if (key == kHidesBackButtonKey)
        return Value(hidesBackButton_);
    if (key == kLeftItemKey)
        return objectValue(leftBarButtonItem());
    if (key == kRightItemKey)
        return objectValue(rightBarButtonItem());
    if (key == kLeftItemsKey)
        return itemsValue(leftItems_);
    if (key == kRightItemsKey)
        return itemsValue(rightItems_);
    return Observable::observedValue(key);
}

} // namespace platform
