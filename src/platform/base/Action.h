#pragma once

#include <QtCore/QString>

#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

template <typename Signature> class Action;

// A named, typed message: what a responder can be asked to do ("showDetailsForView:animated:").
// Two actions with the same name are the same message; the signature types the arguments at every
// send. Actions are constants: declare them `inline constexpr platform::Action<void(bool)> kFoo{"foo:"};`
// (the name must outlive the action; a string literal does).
template <typename R, typename... Args> class Action<R(Args...)> {
public:
    using Result = R;
    using Signature = R(Args...);

    constexpr explicit Action(const char* name)
        : name_(name)
    {
    }

    constexpr std::string_view name() const { return name_; }
    QString qName() const { return QString::fromLatin1(name_.data(), static_cast<qsizetype>(name_.size())); }

private:
    std::string_view name_;
};

// What sending an action answers: whether it was delivered (void actions), or the handler's result
// when it was (actions with a result).
template <typename R> using PerformResult = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

} // namespace platform
