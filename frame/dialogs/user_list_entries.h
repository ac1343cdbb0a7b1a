// The user engine's list of users and companies as the dialogs show it: a
// VARIANT holding a one-dimensional array of VARIANTs, each a user or
// company storage (others are skipped), shown in a combo by its display
// text with its index in the list as the entry's data.
#pragma once

#include <functional>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/cstring.h"
#include "platform/oleaut/oleaut_types.h"

class wxChoice;

namespace kelo::dialogs {

// Calls `visit` for every element of the list that is an object, with its
// index; nothing for a value that is not such a list.
void ForEachListEntry(const VARIANT& list, const std::function<void(long, const kelo::corelib::CKeloStorage&)>& visit);
// The object at the index; an empty storage outside the list or for an
// element that is no object.
kelo::corelib::CKeloStorage ListEntryAt(const VARIANT& list, long index);
// A user's full name, last name first ("Doe, John"), a company's name,
// empty for anything else. The long form adds " (<4952>)" to a user whose
// stored certificate state is not valid (1).
CString ListEntryText(const kelo::corelib::CKeloStorage& entry, bool long_form);
// The first entry that begins with `name`, letter case ignored; 0 when none
// does or the name is empty.
int FindByPrefix(const wxChoice& combo, const CString& name);

}  // namespace kelo::dialogs
