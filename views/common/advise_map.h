// CAdviseMap: the connections a view control keeps to the change events of
// the storages, streams and properties it shows, so that it hears their
// OnChanged, and closes them all at once when it is bound anew or goes.
//
// Each object is followed at most once: advising it again answers true and
// opens nothing. The map holds a reference to every object it follows
// until its connection is closed.
//
// The storage library fires on the thread that made the change. The
// handler always runs on the GUI thread: a notification from another
// thread is posted there (with references to the objects it names) and
// dropped when its connection was closed before it arrived. Without an
// attached GUI thread (no windows exist) the handler runs at once.
//
// The map itself is used on the GUI thread only and has no lock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::views {

class CAdviseMap {
 public:
  enum class Kind { kStorage, kStream, kProperty };
  // The object that changed (the event's first argument), the change type
  // and, for storage events, the child the change concerns (else null).
  using Handler = std::function<void(Kind kind, LONG type, IDispatch* changed, IDispatch* child)>;

  explicit CAdviseMap(Handler handler);
  ~CAdviseMap();
  CAdviseMap(const CAdviseMap&) = delete;
  CAdviseMap& operator=(const CAdviseMap&) = delete;

  // False when the object is null or fires no events of that kind.
  bool Advise(IUnknown* object, Kind kind);
  bool IsAdvised(IUnknown* object) const;
  // Closes the connection of that object; false when it had none.
  bool Unadvise(IUnknown* object);
  // Closes every connection; nothing posted before arrives afterwards.
  void UnadviseAll();
  // Closes the connections of the properties whose storage's parent is
  // `storage` (the properties of a section of that storage); true also for
  // a null storage, which closes nothing.
  bool UnadviseChildProperties(IUnknown* storage);
  std::size_t Count() const { return connections_.size(); }

  class CSink;

 private:
  struct Connection {
    CComPtr<IUnknown> object;  // its identity
    Kind kind;
    CComPtr<IConnectionPoint> point;
    CComPtr<CSink> sink;
    DWORD cookie;
  };
  static void Close(Connection& connection);

  std::shared_ptr<Handler> handler_;
  std::vector<Connection> connections_;
};

}  // namespace kelo::views
