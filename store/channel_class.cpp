/*
 * Turns a class id text into a channel, asking the component category manager about the class
 * before anything of it is created.
 */
#include "store/channel_class.h"

#include <optional>
#include <string_view>

#include "platform/contracts/component_categories.h"
#include "platform/com/categories.h"
#include "platform/com/guid_text.h"

namespace kelo::store {

using kelo::channels::CATID_KeloChannel;
using kelo::channels::IChannel;

// Only S_OK counts: a class outside the category gives S_FALSE, which SUCCEEDED would accept.
// Without the category manager the answer is no.
bool IsChannelClass(REFCLSID clsid) {
  CComPtr<ICatInformation> categories;
  if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories) return false;
  // Required categories are not asked for: (ULONG)-1 drops that condition.
  return categories->IsClassOfCategories(clsid, 1, &CATID_KeloChannel, static_cast<ULONG>(-1), nullptr) == S_OK;
}

CComPtr<IChannel> CreateChannelOfClass(const CString& class_text, DWORD context) {
  CComPtr<IChannel> channel;
  const std::optional<GUID> clsid = kelo::com::ParseGuid(std::string_view(class_text.GetString()));
  // The order matters: *clsid may be read only once the parse has succeeded.
  if (!clsid || !IsChannelClass(*clsid)) return channel;
  if (FAILED(kelo::com::CreateInstance(*clsid, channel, context))) channel = nullptr;
  return channel;
}

}  // namespace kelo::store
