/*
 * Hands the text to the store's checked creation; CLSCTX_ALL admits in-process and out-of-process
 * servers.
 */
#include "views/chart/model/channel_creator.h"

#include "store/channel_class.h"

namespace kelo::chart {

using kelo::channels::IChannel;

CComPtr<IChannel> CChannelCreator::Create(const CString& class_text) {
  return kelo::store::CreateChannelOfClass(class_text, CLSCTX_ALL);
}

}  // namespace kelo::chart
