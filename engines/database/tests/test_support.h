// Helpers of the record database engine's tests: temporary folders, links
// built in memory, a host sink that answers the engine's requests, and a
// private registry so that nothing reaches the build's.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/database/com_engine_database.h"
#include "engines/database/database_texts.h"
#include "platform/registry/registry.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_registry_definitions.h"

namespace kelo::database::test {

namespace fs = std::filesystem;

inline fs::path MakeTempDir(const char* what) {
  std::string pattern = std::string("/tmp/kelo_enginedb_") + what + "_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
  }
  return out;
}

inline std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

inline std::string TextOf(const VARIANT& value) {
  if (value.vt != VT_BSTR) return "<not a text>";
  return CString(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))).str();
}

// One registry definition: key path, value name, type, data, exclusive.
struct Definition {
  const char* key;
  const char* name;
  const char* type;
  const char* data;
  const char* exclusive = "0";
};

struct LinkSpec {
  const char* name;
  bool enabled = true;
  std::vector<Definition> definitions;
  const char* manufacturer = "Maker";
  const char* product = "Product";
  const char* type = "Type";
};

// Builds a link into the list.
inline kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLink> AddLinkTo(kelo::store::CKeloStoreLinks& list, const LinkSpec& spec) {
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLink> link = *spec.name ? list.CreateLink(spec.name) : list.NewLink();
  if (!link) return nullptr;
  if (*spec.name) link->SetField(kelo::store::CKeloStoreLink::NAME, spec.name);
  link->SetField(kelo::store::CKeloStoreLink::MANUFACTURER, spec.manufacturer);
  link->SetField(kelo::store::CKeloStoreLink::PRODUCT, spec.product);
  link->SetField(kelo::store::CKeloStoreLink::LINK_TYPE, spec.type);
  link->SetEnabled(spec.enabled, false);
  if (!spec.definitions.empty()) {
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRegistryDefinitions> definitions = link->GetRegistryDefinitions(true);
    for (const Definition& d : spec.definitions) {
      kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRegistryDefinition> entry = definitions->AddDefinition();
      entry->SetField("20", d.key, nullptr, nullptr, nullptr);
      entry->SetField("21", d.name, nullptr, nullptr, nullptr);
      entry->SetField("22", d.type, nullptr, nullptr, nullptr);
      entry->SetField("23", d.data, nullptr, nullptr, nullptr);
      entry->SetField("24", d.exclusive, nullptr, nullptr, nullptr);
    }
  }
  return link;
}

// A link alone in a list of its own, as a caller hands one in.
struct LooseLink {
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> list;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLink> link;
  CComVariant AsVariant() const { return CComVariant(link->GetStorage().GetDispatch()); }
};

inline LooseLink MakeLink(const LinkSpec& spec) {
  LooseLink loose;
  loose.list = kelo::store::CKeloStoreLinks::Create(1);
  loose.link = AddLinkTo(*loose.list, spec);
  return loose;
}

// The host's side of OnRequest: answers by class and type, counts requests.
class FakeHost : public ComObject<IDispatch> {
 public:
  std::map<std::pair<std::string, std::string>, std::string> answers;
  std::vector<std::pair<std::string, std::string>> asked;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_UNKNOWN || params == nullptr || params->cArgs != 3) return DISP_E_MEMBERNOTFOUND;
    const std::string type = TextOf(params->rgvarg[0]);
    const std::string what = TextOf(params->rgvarg[1]);
    asked.emplace_back(what, type);
    auto found = answers.find({what, type});
    if (found == answers.end() || params->rgvarg[2].vt != (VT_BYREF | VT_VARIANT)) return S_OK;
    CComVariant answer(found->second.c_str());
    VariantCopy(params->rgvarg[2].pvarVal, &answer);
    return S_OK;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::engines::DIID__IEngineEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

inline DWORD Connect(CComEngineDatabase* engine, IDispatch* sink) {
  CComPtr<IConnectionPointContainer> container;
  engine->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  CComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(kelo::engines::DIID__IEngineEvents, &point))) return 0;
  DWORD cookie = 0;
  point->Advise(sink, &cookie);
  return cookie;
}

// Reads a value of the test's own registry; "<none>" when it is missing.
inline std::string ReadValue(const char* key, const char* name, DWORD* type = nullptr) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return "<none>";
  BYTE data[1024] = {};
  DWORD size = sizeof(data);
  DWORD kind = 0;
  const LONG result = RegQueryValueExA(handle, name, nullptr, &kind, data, &size);
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS) return "<none>";
  if (type) *type = kind;
  if (kind == REG_DWORD) return std::to_string(*reinterpret_cast<DWORD*>(data));
  return std::string(reinterpret_cast<char*>(data));
}

// The engine with a database file in a folder of its own.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallDatabaseStoreManager();
    dir_ = MakeTempDir("engine");
    ASSERT_FALSE(dir_.empty());
    path_ = dir_ / "kelo.vdb";
    engine_ = MakeComObject<CComEngineDatabase>();
  }
  void TearDown() override {
    engine_.Release();
    fs::remove_all(dir_);
  }

  HRESULT OpenFile(const fs::path& path) { return engine_->Open(CComVariant(path.c_str())); }

  kelo::corelib::CKeloStorage Root() {
    CComPtr<IDispatch> root;
    engine_->GetDatabase(&root);
    return kelo::corelib::CKeloStorage(root.Get());
  }
  kelo::corelib::CKeloStorage Links() {
    CComPtr<IDispatch> links;
    engine_->GetLinks(&links);
    return kelo::corelib::CKeloStorage(links.Get());
  }
  // The file as a peer reads it (olefile), whether or not the engine has it open.
  std::string Layout(const fs::path& path) {
    return RunCommand(std::string(KELO_PYTHON3) + " " KELO_SOURCE_DIR "/engines/protocol/tests/olefile_layout.py '" +
                      path.string() + "'");
  }
  std::vector<std::string> LinkNames() {
    std::vector<std::string> names;
    kelo::store::CKeloStoreLinks links(Links());
    for (auto link = links.GetFirst(); link; link = links.GetNext()) names.push_back(link->GetName().str());
    return names;
  }

  fs::path dir_;
  fs::path path_;
  CComPtr<CComEngineDatabase> engine_;
};

}  // namespace kelo::database::test
