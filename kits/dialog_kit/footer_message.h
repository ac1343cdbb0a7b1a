// The one-line form of a page's footer message: a text that is not empty
// ends with a full stop, its line breaks become ". ", and doubled full
// stops and doubled blanks become single ones.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::dialogs {

CString NormaliseFooterMessage(const CString& text);

}  // namespace kelo::dialogs
