#include "views/chart/model/channel_creator.h"

#include <string_view>

#include "contracts/component_categories.h"
#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"

namespace kelo::chart {

bool CChannelCreator::IsChannelClass(REFCLSID clsid) {
  CComPtr<ICatInformation> categories;
  if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories) return false;
  // Required categories are not asked for: (ULONG)-1 drops that condition.
  return categories->IsClassOfCategories(clsid, 1, &CATID_KeloChannel, static_cast<ULONG>(-1), nullptr) == S_OK;
}

CComPtr<IChannel> CChannelCreator::Create(const CString& class_text) {
  CComPtr<IChannel> channel;
  std::optional<GUID> clsid = kelo::com::ParseGuid(std::string_view(class_text.GetString()));
  if (!clsid || !IsChannelClass(*clsid)) return channel;
  if (FAILED(kelo::com::CreateInstance(*clsid, channel, CLSCTX_ALL))) channel = nullptr;
  return channel;
}

}  // namespace kelo::chart
