// CKeloStoreChannel: a holder of one channel component, which computes the
// values and texts of a sensor for views, printouts and exports. It holds
// no node of its own; the texts of the last index asked for are cached so
// that a legend or a cursor read twice costs one call.
#pragma once

#include <optional>

#include "platform/com/com_ptr.h"
#include "platform/contracts/channel_interfaces.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreChannel : public CKeloStore {
 public:
  CKeloStoreChannel() = default;
  explicit CKeloStoreChannel(kelo::channels::IChannel* channel) : channel_(channel) {}

  kelo::channels::IChannel* GetChannel() const { return channel_.Get(); }

  // 0 without a channel or when the channel does not answer.
  ULONG GetCount();
  CString GetName();

  // Asks the channel for the texts of the index unless they are cached (or
  // refresh is set). A failed call leaves nothing cached.
  void LoadTexts(LONG index, bool refresh);
  CString GetValueText(LONG index, bool refresh);
  CString GetTimeText(LONG index, bool refresh);

 private:
  CComPtr<kelo::channels::IChannel> channel_;
  // The index whose texts are cached; none before the first good call.
  std::optional<LONG> cached_index_;
  CString time_text_;
  CString value_text_;
};

}  // namespace kelo::store
