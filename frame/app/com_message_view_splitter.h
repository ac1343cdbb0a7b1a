// CComMessageViewSplitter: one message target that passes everything it
// receives on to several message views: texts written to its stream face
// and notices sent to its notification face go to every target that
// offers the same face, in the order they were added. It answers success
// whatever the targets answer. It holds no lock: its targets must accept
// calls from the threads its sources use.
#pragma once

#include <vector>

#include "platform/corelib/notices/message_target.h"

namespace kelo::app {

class CComMessageViewSplitter : public kelo::notices::CMessageTarget {
 public:
  // Null is ignored; each target is held.
  void AddTarget(IUnknown* target);
  std::size_t GetTargetCount() const { return targets_.size(); }

  // IStream: Write and SetSize are passed on; the rest is not supported.
  HRESULT Write(const void* data, ULONG length, ULONG* written) override;
  HRESULT SetSize(ULARGE_INTEGER size) override;

  // IKeloNotification
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override;

 private:
  std::vector<CComPtr<IUnknown>> targets_;
};

}  // namespace kelo::app
