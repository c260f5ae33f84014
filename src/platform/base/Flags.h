#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

// A set of bits of one enumeration, so that a mask of one kind cannot be passed where another is
// expected and no plain integer slips in unnoticed. The enumeration lists single bits; a set of them
// is Flags<Enum>. TS_DECLARE_FLAGS_OPERATORS(Enum) lets `Enum::A | Enum::B` make a Flags<Enum>.
//
//     enum class AutoresizingMask : uint32_t { None = 0, FlexibleWidth = 1 << 1, ... };
//     using AutoresizingMasks = platform::Flags<AutoresizingMask>;
//     TS_DECLARE_FLAGS_OPERATORS(AutoresizingMask)
template <typename Enum> class Flags {
public:
    using Int = std::underlying_type_t<Enum>;

    constexpr Flags() = default;
    constexpr Flags(Enum flag)
        : bits_(static_cast<Int>(flag))
    {
    }
    // Only from an integer said to be one on purpose: archives and wire formats keep the raw bits.
    static constexpr Flags fromInt(Int bits)
    {
        Flags flags;
        flags.bits_ = bits;
        return flags;
    }

    [[nodiscard]] constexpr Int toInt() const { return bits_; }
    [[nodiscard]] constexpr bool testFlag(Enum flag) const
    {
        const Int bit = static_cast<Int>(flag);
        return bit == 0 ? bits_ == 0 : (bits_ & bit) == bit;
    }
    [[nodiscard]] constexpr bool testAnyFlags(Flags other) const { return (bits_ & other.bits_) != 0; }
    [[nodiscard]] constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr Flags& setFlag(Enum flag, bool on = true)
    {
        bits_ = on ? (bits_ | static_cast<Int>(flag)) : (bits_ & ~static_cast<Int>(flag));
        return *this;
    }

    constexpr Flags operator|(Flags other) const { return fromInt(bits_ | other.bits_); }
    constexpr Flags operator&(Flags other) const { return fromInt(bits_ & other.bits_); }
    constexpr Flags operator^(Flags other) const { return fromInt(bits_ ^ other.bits_); }
    constexpr Flags operator~() const { return fromInt(static_cast<Int>(~bits_)); }
    constexpr Flags& operator|=(Flags other) { return *this = *this | other; }
    constexpr Flags& operator&=(Flags other) { return *this = *this & other; }
    constexpr Flags& operator^=(Flags other) { return *this = *this ^ other; }
    constexpr bool operator==(const Flags&) const = default;

private:
    Int bits_ = 0;
};

} // namespace platform

#define TS_DECLARE_FLAGS_OPERATORS(Enum)                                                                     \
    constexpr ::platform::Flags<Enum> operator|(Enum a, Enum b)                                              \
    {                                                                                                        \
        return ::platform::Flags<Enum>(a) | b;                                                               \
    }                                                                                                        \
    constexpr ::platform::Flags<Enum> operator~(Enum a)                                                      \
    {                                                                                                        \
        return ~::platform::Flags<Enum>(a);                                                                  \
    }
