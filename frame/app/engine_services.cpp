/*
 * Finds engines by name in the host and hands them out under the interface the caller needs.
 * Nothing is cached, so each answer follows the host set at that moment. The root getters go one
 * step further: they look up the engine, call its root operation and query the result for the
 * storage interface. A failed step ends in null, without telling which one it was.
 */
#include "frame/app/engine_services.h"

#include "platform/atl/ccombstr.h"

namespace kelo::app {

using kelo::devices_engine::IEngineDevices;
using kelo::engines::IEngineInternet;
using kelo::data_stock::IEngineDataStock;
using kelo::engines::IEngines;
using kelo::security::IEngineSecurity;
using kelo::storage::IKeloStorage;
using kelo::user::IEngineUser;

using kelo::database::IEngineDatabase;
using kelo::engines::IEngineExport;
using kelo::protocol::IEngineProtocol;

using kelo::filesystem::IEngineFileSystem;
namespace {

// The operation comes in as a member pointer, so one helper serves engines whose root operations
// have different names.
template <class Engine, class Operation>
CComPtr<IKeloStorage> RootOf(const CComPtr<Engine>& engine, Operation operation) {
  if (!engine) return nullptr;
  try {
    CComPtr<IDispatch> root;
    // A success code without an object counts as a failure too.
    if (FAILED(((*engine).*operation)(&root)) || !root) return nullptr;
    CComPtr<IKeloStorage> storage;
    // The result needs no check: a failed QueryInterface leaves the pointer null, and that is the
    // answer.
    root->QueryInterface(IKeloStorage::kIid, reinterpret_cast<void**>(&storage));
    return storage;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

// The template is defined here, not in the header, so a new getter that uses it belongs in this
// file.
template <class I>
CComPtr<I> CEngineServices::EngineAs(const char16_t* name) const {
  // The local pointer holds its own reference, which keeps the host alive until the lookup ends.
  CComPtr<IEngines> host = host_;
  if (!host) return nullptr;
  CComBSTR text(name);
  CComPtr<IDispatch> engine;
  if (FAILED(host->GetEngine(text, &engine)) || !engine) return nullptr;
  CComPtr<I> wanted;
  // An engine found under the name but without the wanted interface is answered like a missing
  // one.
  if (FAILED(engine->QueryInterface(I::kIid, reinterpret_cast<void**>(&wanted)))) return nullptr;
  return wanted;
}

CComPtr<IEngineFileSystem> CEngineServices::FileSystem() const {
  return EngineAs<IEngineFileSystem>(kelo::engines::kProgIdEngineFileSystem);
}
CComPtr<IEngineDevices> CEngineServices::Devices() const {
  return EngineAs<IEngineDevices>(kelo::engines::kProgIdEngineDevices);
}
CComPtr<IEngineDatabase> CEngineServices::Database() const {
  return EngineAs<IEngineDatabase>(kelo::engines::kProgIdEngineDatabase);
}
CComPtr<IEngineUser> CEngineServices::User() const { return EngineAs<IEngineUser>(kelo::engines::kProgIdEngineUser); }
CComPtr<IEngineExport> CEngineServices::Export() const {
  return EngineAs<IEngineExport>(kelo::engines::kProgIdEngineExport);
}
CComPtr<IEngineProtocol> CEngineServices::Protocol() const {
  return EngineAs<IEngineProtocol>(kelo::engines::kProgIdEngineProtocol);
}
CComPtr<IEngineScripting> CEngineServices::Scripting() const {
  return EngineAs<IEngineScripting>(kProgIdEngineScripting);
}
CComPtr<IEngineSecurity> CEngineServices::Security() const {
  return EngineAs<IEngineSecurity>(kelo::engines::kProgIdEngineSecurity);
}
CComPtr<IEngineDataStock> CEngineServices::DataStock() const {
  return EngineAs<IEngineDataStock>(kProgIdEngineDataStock);
}
CComPtr<IEngineInternet> CEngineServices::Internet() const {
  return EngineAs<IEngineInternet>(kelo::engines::kProgIdEngineInternet);
}

// The temporary engine pointer lives until RootOf returns, so the engine cannot go away during the
// call.
CComPtr<IKeloStorage> CEngineServices::DatabaseRoot() const {
  return RootOf(Database(), &IEngineDatabase::GetDatabase);
}
CComPtr<IKeloStorage> CEngineServices::UsersRoot() const { return RootOf(User(), &IEngineUser::GetRoot); }
CComPtr<IKeloStorage> CEngineServices::ProtocolRoot() const {
  return RootOf(Protocol(), &IEngineProtocol::GetProtocols);
}
// When the scripting engine is missing, RootOf gets a null pointer and answers null before it
// touches the operation.
CComPtr<IKeloStorage> CEngineServices::ScriptsRoot() const {
  return RootOf(Scripting(), &IEngineScripting::GetScripts);
}

}  // namespace kelo::app
