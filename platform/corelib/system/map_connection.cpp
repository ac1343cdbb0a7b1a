#include "platform/corelib/system/map_connection.h"

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"

namespace kelo::corelib {

namespace {

CComPtr<IConnectionPoint> FindPoint(IUnknown* source, const IID& iid) {
  CComPtr<IConnectionPoint> point;
  if (source == nullptr) return point;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(source->QueryInterface(IID_IConnectionPointContainer,
                                    reinterpret_cast<void**>(&container))) ||
      !container) {
    return point;
  }
  if (FAILED(container->FindConnectionPoint(iid, &point))) point = nullptr;
  return point;
}

bool UnadviseRecord(IUnknown* source, const IID& iid, DWORD cookie) {
  CComPtr<IConnectionPoint> point = FindPoint(source, iid);
  return point && SUCCEEDED(point->Unadvise(cookie));
}

}  // namespace

CMapConnection::~CMapConnection() {
  for (const auto& [source, record] : records_) UnadviseRecord(source, record.iid, record.cookie);
  records_.clear();
}

bool CMapConnection::Advise(IUnknown* source, const IID& iid, IUnknown* sink) {
  Unadvise(source);
  CComPtr<IConnectionPoint> point = FindPoint(source, iid);
  DWORD cookie = 0;
  if (!point || FAILED(point->Advise(sink, &cookie))) return false;
  records_[source] = Record{cookie, iid, source};
  return true;
}

bool CMapConnection::Unadvise(IUnknown* source) {
  auto found = records_.find(source);
  if (found == records_.end()) return true;
  if (!UnadviseRecord(source, found->second.iid, found->second.cookie)) return false;
  records_.erase(found);
  return true;
}

}  // namespace kelo::corelib
