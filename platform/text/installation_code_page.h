// The ANSI code page that an installation in a given language has, as
// Windows chooses it from the system locale, so that texts of that language
// keep their characters through the program's ANSI texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::text {

// The page of a locale named as POSIX names it ("pl_PL.UTF-8",
// "sr_RS@latin", "el"): by its language (and script), Windows-1252 for a
// language without its own page and for "C", "POSIX" or an empty name.
UINT AnsiCodePageOfLocale(std::string_view locale);

// The locale the process's texts are in: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty, else empty.
std::string ProcessLocaleName();

}  // namespace kelo::text
