// The common words and phrases of the modules' sensor names in English and
// German, keyed by their French text: a module whose own table names its
// sensors in French only names them in the interface language where the
// glossary holds the phrase, and keeps its French text where not.
//
// A phrase followed by an ordinal ("Capteur 3", "Conductivité Q2",
// "Conductivité F5.1", "Température de consigne 134°") takes the phrase's
// translation and the same ordinal.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::devices {

// The languages the glossary words, as primary languages.
std::span<const LANGID> GlossaryLanguages();

// `french` in the primary language of `language`; nothing when the glossary
// holds neither the text nor the text without its ordinal, or does not word
// that language.
std::optional<std::u16string> TranslateFromGlossary(std::u16string_view french, LANGID language);

}  // namespace kelo::devices
