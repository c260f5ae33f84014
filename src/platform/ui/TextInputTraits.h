#pragma once

#include <cstdint>

namespace platform {

// The platform's numbering of keyboard layouts; the virtual keyboard shows the keys each one needs.
enum class KeyboardType : std::int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9,
    WebSearch = 10,
};

// What the keyboard's return key says; the text inputs decide what it does.
enum class ReturnKeyType : std::int32_t {
    Default = 0,
    Go = 1,
    Google = 2,
    Join = 3,
    Next = 4,
    Route = 5,
    Search = 6,
    Send = 7,
    Yahoo = 8,
    Done = 9,
    EmergencyCall = 10,
};

enum class TextAutocapitalizationType : std::int32_t {
    None = 0,
    Words = 1,
    Sentences = 2,
    AllCharacters = 3
};
enum class TextAutocorrectionType : std::int32_t { Default = 0, No = 1, Yes = 2 };
enum class KeyboardAppearance : std::int32_t { Default = 0, Dark = 1, Light = 2 };

// How a text input wants the keyboard set up. Autocapitalization and autocorrection are kept for
// the callers that set them; the virtual keyboard neither capitalizes nor corrects.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
    bool secureTextEntry = false;
    // The return key is off while the input holds no text.
    bool enablesReturnKeyAutomatically = false;
};

// The return key's label, as the virtual keyboard shows it ("return", "Done", "Search", …).
const char* returnKeyTitle(ReturnKeyType type);

} // namespace platform
