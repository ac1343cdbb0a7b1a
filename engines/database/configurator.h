// CConfigurator: the work of IEngineDatabase2::Config. With a document it
// applies a clearing configuration, synchronises the database's links with
// a configuration or imports the links of a link file; without one it
// writes or removes the registry values of the links. CVerificator: whether
// a link can join a link list without a registry conflict.
//
// Both live for one call and collect their messages as one error text.
#pragma once

#include <functional>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/database/last_error.h"
#include "store/kelo_store_links.h"

namespace kelo::database {

// Asks the host (OnRequest) with a class and a type text; the answer as it
// came back.
using EngineRequest = std::function<CComVariant(LPCSTR classId, LPCSTR type)>;

class CConfigurator : public CLastError {
 public:
  explicit CConfigurator(EngineRequest request) : request_(std::move(request)) {}

  // Parameters may be null; the target is the storage the run works on.
  HRESULT Run(const VARIANT& source, const VARIANT* parameters, const kelo::corelib::CKeloStorage& target);

  // The links of a link file in a new temporary list; none when the file
  // cannot be named, does not parse, or is a source given by the caller
  // that lies outside the link folder (the host names its own anywhere).
  // `named`, when given, tells whether a link file was named at all.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> LoadLinkFile(ULONG kind, const CString& source, bool* named = nullptr);
  HRESULT ApplyClearing(const CString& document, const kelo::corelib::CKeloStorage& target);
  HRESULT SynchroniseLinks(const CString& document, const kelo::corelib::CKeloStorage& target);
  HRESULT ImportLinks(const CString& source, const kelo::corelib::CKeloStorage& target, ULONG value);
  HRESULT SwitchLinks(const kelo::corelib::CKeloStorage& target, ULONG value);

 private:
  // The host's answer when it is a text, else empty.
  CString AskText(LPCSTR classId, LPCSTR type) const;
  // The full path of a link file named by `name`: an absolute path the host
  // named as is; otherwise absolute or relative to the link folder, false
  // when there is no link folder or the path leaves it.
  bool ResolveLinkFile(const CString& name, bool named_by_host, CString& path) const;

  EngineRequest request_;
};

class CVerificator : public CLastError {
 public:
  HRESULT Run(const VARIANT& source, const kelo::corelib::CKeloStorage& target);
};

}  // namespace kelo::database
