#include "export/stages/channel_factory.h"

#include <optional>
#include <string_view>

#include "contracts/component_categories.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"

namespace kelo::layout {
namespace {

bool IsChannelClass(REFCLSID clsid) {
  CComPtr<ICatInformation> categories;
  if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories) return false;
  return categories->IsClassOfCategories(clsid, 1, &CATID_KeloChannel, static_cast<ULONG>(-1), nullptr) == S_OK;
}

}  // namespace

CComPtr<IChannel> CreateRecordChannel(const CString& class_text, const CKeloStorage& record,
                                      const CKeloStorage& sensor) {
  CComPtr<IChannel> channel;
  std::optional<GUID> clsid = kelo::com::ParseGuid(std::string_view(class_text.GetString()));
  if (!clsid || !IsChannelClass(*clsid)) return channel;
  if (FAILED(kelo::com::CreateInstance(*clsid, channel, CLSCTX_INPROC_SERVER)) || !channel) return nullptr;
  CComBSTR path(static_cast<LPCSTR>(sensor.GetPath()));
  if (FAILED(channel->SetRecord(record.GetDispatch())) || FAILED(channel->Open(path))) return nullptr;
  return channel;
}

}  // namespace kelo::layout
