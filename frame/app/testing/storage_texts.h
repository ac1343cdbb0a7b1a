// Whether a text reached a stored tree: for tests that show a secret never
// lands where it must not (an audit entry's states, a snapshot).
#pragma once

#include <string_view>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app::testing {

// Whether a property value of the storage or of any storage below it, read
// as text, contains `text`.
bool StorageHoldsText(const kelo::corelib::CKeloStorage& storage, std::string_view text);
// The same for a value: a storage is searched as above, anything else read
// as text.
bool VariantHoldsText(const VARIANT& value, std::string_view text);

}  // namespace kelo::app::testing
