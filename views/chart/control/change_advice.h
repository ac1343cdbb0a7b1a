// CChangeAdvice: the chart control's connections to the change events of
// the record's storages, streams and properties. Each node is advised once; the
// handler hears the kind of node, the change type and the node of every
// OnChanged.
// Unadvising (or destroying the object) drops every connection. GUI
// thread only: the storage library fires on the thread that changed the
// record.
#pragma once

#include <functional>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::chart {

class CChangeAdvice {
 public:
  enum class Node { kStorage, kStream, kProperty };
  // The node that changed (the event's first argument) and the type.
  using Handler = std::function<void(Node node, LONG type, IDispatch* changed)>;

  explicit CChangeAdvice(Handler handler) : handler_(std::move(handler)) {}
  ~CChangeAdvice() { UnadviseAll(); }
  CChangeAdvice(const CChangeAdvice&) = delete;
  CChangeAdvice& operator=(const CChangeAdvice&) = delete;

  // False when the object fires no such events or was advised before.
  bool Advise(IUnknown* object, Node node);
  void UnadviseAll();
  std::size_t Count() const { return connections_.size(); }

 private:
  struct Connection {
    CComPtr<IUnknown> object;
    CComPtr<IConnectionPoint> point;
    DWORD cookie;
  };

  Handler handler_;
  std::vector<Connection> connections_;
};

}  // namespace kelo::chart
