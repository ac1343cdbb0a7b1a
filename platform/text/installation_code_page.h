// The ANSI code page of an installation, from its locale: UTF-8 where the
// locale's texts are UTF-8, else the page that a Windows installation in
// the locale's language has, so that texts keep their characters through
// the program's ANSI texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::text {

// The page of a locale named as POSIX names it ("en_GB.UTF-8",
// "pl_PL.ISO-8859-2", "sr_RS@latin", "el"): 65001 for a UTF-8 character
// set; otherwise by its language (and script), Windows-1252 for a language
// without its own page and for "C", "POSIX" or an empty name.
UINT AnsiCodePageOfLocale(std::string_view locale);

// The page a Windows installation in the locale's language has, whatever
// the locale's character set: the single-byte page of the threads that
// read device printouts.
UINT SingleByteCodePageOfLocale(std::string_view locale);

// The locale the process's texts are in: the first of LC_ALL, LC_CTYPE and
// LANG that is set and not empty, else empty.
std::string ProcessLocaleName();

}  // namespace kelo::text
