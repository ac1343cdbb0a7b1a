#include "export/stages/channel_factory.h"

#include "platform/atl/ccombstr.h"
#include "store/channel_class.h"

namespace kelo::layout {

using kelo::channels::IChannel;
using kelo::corelib::CKeloStorage;

CComPtr<IChannel> CreateRecordChannel(const CString& class_text, const CKeloStorage& record,
                                      const CKeloStorage& sensor) {
  CComPtr<IChannel> channel = kelo::store::CreateChannelOfClass(class_text, CLSCTX_INPROC_SERVER);
  if (!channel) return nullptr;
  CComBSTR path(static_cast<LPCSTR>(sensor.GetPath()));
  if (FAILED(channel->SetRecord(record.GetDispatch())) || FAILED(channel->Open(path))) return nullptr;
  return channel;
}

}  // namespace kelo::layout
