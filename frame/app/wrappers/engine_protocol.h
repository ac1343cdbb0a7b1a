// CEngineProtocol: the frame's wrapper of the audit-trail engine. An entry
// is written in the name of the current user session, and only when that
// object's right is audited; one that is not audited counts as written,
// even without an engine.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/protocol/engine_protocol_interfaces.h"

#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

class CEngineProtocol {
 public:
  // The engine is asked of `engines` at the first operation.
  // Entries are written for the session of `rights`. Both must outlive
  // the wrapper.
  CEngineProtocol(const CEngineServices& engines, IUserRights& rights) : engines_(engines), rights_(rights) {}
  virtual ~CEngineProtocol() = default;
  CEngineProtocol(const CEngineProtocol&) = delete;
  CEngineProtocol& operator=(const CEngineProtocol&) = delete;

  bool AddCreated(LPCSTR object, ULONG right, const kelo::corelib::CKeloStorage& storage);
  bool AddRemoved(LPCSTR object, ULONG right, const kelo::corelib::CKeloStorage& storage);
  bool AddAction(LPCSTR object, ULONG right);
  bool Commit();

 private:
  bool Attach();
  bool Add(LPCSTR object, ULONG right, const VARIANT& new_value, const VARIANT& old_value);

  const CEngineServices& engines_;
  IUserRights& rights_;
  CComPtr<kelo::protocol::IEngineProtocol> engine_;
};

}  // namespace kelo::app
