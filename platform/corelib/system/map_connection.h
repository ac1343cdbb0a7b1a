// The event connections an object has made to event sources, one per
// source, undone singly on request and all together on destruction.
//
// Sources are keyed by their full pointer value. The map holds no reference
// on a source: the caller keeps each source alive while it is connected.
#pragma once

#include <map>

#include "platform/base/guid.h"
#include "platform/base/wintypes.h"
#include "platform/com/unknown.h"

namespace kelo::corelib {

class CMapConnection {
 public:
  CMapConnection() = default;
  CMapConnection(const CMapConnection&) = delete;
  CMapConnection& operator=(const CMapConnection&) = delete;
  // Unadvises every record, whatever the sources answer.
  virtual ~CMapConnection();

  // Undoes an earlier connection to the source first, then advises the sink
  // at the source's connection point for `iid`. False, storing nothing,
  // when the source has no such point or refuses.
  bool Advise(IUnknown* source, const IID& iid, IUnknown* sink);
  // True when no record is held for the source or the source unadvised it;
  // a refused unadvise keeps the record.
  bool Unadvise(IUnknown* source);

  bool IsConnected(IUnknown* source) const { return records_.count(source) != 0; }
  size_t GetCount() const { return records_.size(); }

 private:
  struct Record {
    DWORD cookie;
    IID iid;
    IUnknown* source;
  };

  std::map<IUnknown*, Record> records_;
};

}  // namespace kelo::corelib
