// Which value keeps a property view's page from being saved, so that the
// refusal can name it instead of leaving the user to search for it: the
// view validates only that required values are there, so the first
// required property the view shows empty is the one.
//
// GUI thread only.
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

// The label of the first required property below the storage (its own
// properties first, then its sections depth first) whose value the view
// shows empty; empty when there is none or the view shows none of them.
// Sections of the class `skip` (when given) are not searched.
CString FindMissingValue(kelo::views::IGuiPropertyView2* view, const kelo::corelib::CKeloStorage& storage, const char* skip = nullptr);

// The refusal of a save (text 7001), naming the page and the value where
// they are known.
CString InvalidValueMessage(const CString& page, const CString& value);
// A refusal of the page's own, naming them the same way.
CString NameInvalidValue(const CString& refusal, const CString& page, const CString& value);
// The label of the row the view's focus is on (a value the view could not
// take); empty for none.
CString FocusedLabel(kelo::views::IGuiPropertyView2* view);

}  // namespace kelo::dialogs
