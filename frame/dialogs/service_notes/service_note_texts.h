// The texts of the service-note dialogs by string id: the language bundle
// answers first, the plain built-in wording of this folder otherwise.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

CString LoadServiceNoteText(UINT id);
// The ids of the built-in texts (the language bundles carry them too).
std::vector<UINT> ServiceNoteTextIds();

// The entries of a list in a format text: each is ended by a line feed;
// text after the last line feed is no entry.
std::vector<CString> FormatEntries(const CString& format);

}  // namespace kelo::dialogs
