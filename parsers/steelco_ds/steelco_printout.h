// What the two SteelCo washer parsers share: the cleaning of the printer
// stream and the reading of the end-of-cycle line.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parse_filter.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers::steelco {

// ESC commands removed, 0xFE and 0xFF as blanks, control codes dropped; with
// `vt_ends_line` a VT ends the line like LF (else it is dropped too).
kelo::corelib::CManagedObjectPtr<CParseFilter> MakePrinterChain(bool vt_ends_line);

// The end-of-cycle line's result word: the cycle succeeded when it reads
// "OK" (blanks and case aside); the word is the result text.
void EmitResult(CTokenHelper& tokens, const char* word);

// Locales of the printouts: times as in German, dates day/month/year.
inline constexpr LCID kTimeLocale = 1031;
inline constexpr LCID kDateLocale = 2057;

}  // namespace kelo::parsers::steelco
