#include "engines/database/configurator.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engines/database/database_ids.h"
#include "engines/database/link_xml.h"
#include "engines/database/pramix_link.h"
#include "engines/database/xml_sources.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_backups.h"
#include "platform/text/code_page.h"

namespace kelo::database {

using kelo::corelib::CXmlSourceSafeArray;
using kelo::corelib::CXmlSourceString;
using kelo::storage::smfNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
namespace {

namespace fs = std::filesystem;

constexpr ULONG kSwitchBits = dbecpvKeloLinkActivate | dbecpvKeloLinkDeactivate;
constexpr ULONG kImportBits = dbecpvKeloLink | dbecpvKeloAddOn;

// A document handed in as text goes to the parser as UTF-8, whatever the
// process's code page, so that no character is lost on the way.
CString Utf8Of(BSTR text) {
  const int length = static_cast<int>(SysStringLen(text));
  if (length == 0) return CString();
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return CString();
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
  return CString(std::string_view(bytes));
}

// The document of an XML run; false when the source holds none.
bool DocumentOf(const VARIANT& source, CString& document) {
  if (source.vt == VT_BSTR) {
    document = Utf8Of(source.bstrVal);
    return true;
  }
  if (source.vt == (VT_ARRAY | VT_UI1)) {
    CXmlSourceSafeArray bytes(source);
    bytes.Read(document, -1);
    return true;
  }
  return false;
}

// The Parameters value; `fallback` when it is missing or does not convert.
ULONG ParameterOf(const VARIANT* parameters, ULONG fallback) {
  if (parameters == nullptr || parameters->vt == VT_EMPTY || parameters->vt == VT_ERROR) return fallback;
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, parameters, 0x0400, 0, VT_UI4))) return fallback;
  return number.ulVal;
}

bool IsDatabase(const CKeloStorage& storage) { return storage.IsValid() && storage.IsClass(kDatabaseClass); }

// The link list of a target: a database's "Links" (null when it has none)
// or the target itself.
CManagedObjectPtr<CKeloStoreLinks> LinksOf(const CKeloStorage& target) {
  CKeloStoreFileDatabase database(target);
  return database.HasNode() ? database.GetLinks(false, false) : nullptr;
}

bool Inside(const fs::path& folder, const fs::path& path) {
  auto f = folder.begin();
  auto p = path.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty() && std::next(f) == folder.end()) return true;  // trailing separator
    if (p == path.end() || *f != *p) return false;
  }
  return true;
}

}  // namespace

CString CConfigurator::AskText(LPCSTR classId, LPCSTR type) const {
  if (!request_) return CString();
  const CComVariant answer = request_(classId, type);
  if (answer.vt != VT_BSTR || answer.bstrVal == nullptr) return CString();
  return CString(answer.bstrVal, static_cast<int>(SysStringLen(answer.bstrVal)));
}

bool CConfigurator::ResolveLinkFile(const CString& name, bool named_by_host, CString& path) const {
  // The host's own setting may keep the link file anywhere (by default it
  // lies beside the database, not in the link folder); a name the caller
  // hands in must stay inside the link folder.
  if (named_by_host && fs::path(name.str()).is_absolute()) {
    path = name;
    return true;
  }
  const CString folderText = AskText(kLinkClass, kLinkFolderId);
  if (folderText.IsEmpty()) return false;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(fs::path(folderText.str()), error);
  if (error) return false;
  fs::path file(name.str());
  if (file.is_relative()) file = folder / file;
  file = fs::weakly_canonical(file, error);
  if (error || !Inside(folder, file) || file == folder) return false;
  path = CString(std::string_view(file.string()));
  return true;
}

HRESULT CConfigurator::Run(const VARIANT& source, const VARIANT* parameters, const CKeloStorage& target) {
  CString document;
  if (!DocumentOf(source, document)) {
    const ULONG value = ParameterOf(parameters, dbecpvNone);
    if ((value & kSwitchBits) != 0) return SwitchLinks(target, value);
    return E_FAIL;
  }
  const ULONG value = ParameterOf(parameters, dbecpvClearing);
  if (value == dbecpvNone || (value & dbecpvClearing) != 0) return ApplyClearing(document, target);
  if ((value & dbecpvLinks) != 0) return SynchroniseLinks(document, target);
  if ((value & kImportBits) != 0) return ImportLinks(document, target, value);
  return E_FAIL;
}

HRESULT CConfigurator::ApplyClearing(const CString& document, const CKeloStorage& target) {
  CXmlParserConfigClearing parser;
  CXmlSourceString text(document);
  if (!parser.Parse(&text)) {
    AddError(IDS_ERROR_INVALID_DATA);
    return E_FAIL;
  }
  if (parser.GetRoot() == nullptr) {
    AddError(IDS_ERROR_NO_DATA);
    return E_FAIL;
  }
  CManagedObjectPtr<CXmlVisitorConfigClearing> visitor = MakeManaged<CXmlVisitorConfigClearing>(target);
  if (!parser.GetRoot()->Accept(visitor)) {
    AddError(IDS_ERROR_CONFIGURATION);
    return E_FAIL;
  }
  return S_OK;
}

CManagedObjectPtr<CKeloStoreLinks> CConfigurator::LoadLinkFile(ULONG kind, const CString& source, bool* named) {
  const bool named_by_host = source.IsEmpty();
  const CString name = named_by_host ? AskText(kLinkListClass, "") : source;
  if (named != nullptr) *named = !name.IsEmpty();
  if (name.IsEmpty()) {
    AddError(IDS_ERROR_CONFIGURATION);
    return nullptr;
  }
  CString path;
  if (!ResolveLinkFile(name, named_by_host, path)) {
    AddError(IDS_ERROR_LINK_FOLDER);
    return nullptr;
  }
  const int mode = kind == dbecpvKeloLink ? 3 : kind == dbecpvKeloAddOn ? 2 : 1;
  CXmlParserLink parser(mode);
  CXmlSourceFile file(path);
  if (!parser.Parse(&file)) {
    AddError(IDS_ERROR_INVALID_DATA);
    return nullptr;
  }
  if (parser.GetRoot() == nullptr) {
    AddError(IDS_ERROR_NO_DATA);
    return nullptr;
  }
  CManagedObjectPtr<CKeloStoreLinks> list = CKeloStoreLinks::Create(smfNone);
  if (!list) return nullptr;
  CManagedObjectPtr<CXmlVisitorLinkDatabase> visitor = MakeManaged<CXmlVisitorLinkDatabase>(
      list, [this](LPCSTR folderId) { return AskText(kLinkClass, folderId); });
  if (!parser.GetRoot()->Accept(visitor)) {
    AddError(IDS_ERROR_CONFIGURATION);
    return nullptr;
  }
  return list;
}

HRESULT CConfigurator::SynchroniseLinks(const CString& document, const CKeloStorage& target) {
  bool named = false;
  CManagedObjectPtr<CKeloStoreLinks> file = LoadLinkFile(dbecpvNone, CString(), &named);
  if (!file) {
    // Only a link file that nobody names leaves the run without work; one
    // that cannot be read must not pass for a run that found nothing to do.
    if (named) return E_FAIL;
    AddError(IDS_ERROR_NO_DATA);
    return S_OK;
  }
  if (!IsDatabase(target)) return E_FAIL;
  CXmlParserGeneric parser;
  parser.AddElementName("KeloStorage");
  parser.AddElementName("KeloProperty");
  for (LPCSTR classId :
       {kConfigTransferClass, kLinkListClass, kLinkClass, kRegistryDefinitionsClass, kRegistryDefinitionClass})
    parser.AddClass(classId);
  CXmlSourceString text(document);
  if (!parser.Parse(&text)) {
    AddError(IDS_ERROR_INVALID_DATA);
    return S_OK;
  }
  if (parser.GetRoot() == nullptr) {
    AddError(IDS_ERROR_NO_DATA);
    return S_OK;
  }
  CManagedObjectPtr<CXmlVisitorConfigLinksAnalyse> visitor = MakeManaged<CXmlVisitorConfigLinksAnalyse>();
  if (!parser.GetRoot()->Accept(visitor)) {
    AddError(IDS_ERROR_CONFIGURATION);
    return S_OK;
  }
  const std::set<CString>& wanted = visitor->GetNames();
  // A configuration that names no link says nothing about the links; it
  // must not empty the installation's list.
  if (wanted.empty()) {
    AddError(IDS_ERROR_NO_DATA);
    return S_OK;
  }
  CKeloStoreFileDatabase database(target);
  CManagedObjectPtr<CKeloStoreLinks> links = database.GetLinks(false, false);
  std::set<CString> held;
  if (links) {
    std::vector<CString> names;
    for (auto link = links->GetFirst(); link; link = links->GetNext()) names.push_back(link->GetName());
    for (const CString& name : names) {
      if (wanted.count(name) == 0)
        links->RemoveByName(name, false);
      else
        held.insert(name);
    }
  }
  CManagedObjectPtr<CPramixLink> analyser = MakeManaged<CPramixLink>();
  analyser->Analyse(links);
  CLastError conflicts;
  for (const CString& name : wanted) {
    if (held.count(name) != 0) continue;
    CManagedObjectPtr<CKeloStoreLink> link = file->FindByName(name);
    if (!link) continue;
    if (!analyser->CheckLink(*link)) {
      conflicts.AddError(analyser->DescribeConflict(links));
      continue;
    }
    if (!links) links = database.GetLinks(true, false);
    if (links) links->AddLink(link, false);
  }
  AddError(conflicts.GetLastError());
  return S_OK;
}

HRESULT CConfigurator::ImportLinks(const CString& source, const CKeloStorage& target, ULONG value) {
  CManagedObjectPtr<CKeloStoreLinks> list = LoadLinkFile(value, source);
  if (!list || !target.AddCopyOf(list->GetStorage(), false)) {
    AddError(IDS_ERROR_CONFIGURATION);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CConfigurator::SwitchLinks(const CKeloStorage& target, ULONG value) {
  if (!IsDatabase(target)) return E_FAIL;
  CManagedObjectPtr<CPramixLink> analyser = MakeManaged<CPramixLink>();
  if (!analyser->Analyse(LinksOf(target))) return E_FAIL;
  const bool activate = (value & dbecpvKeloLinkDeactivate) == 0;
  return analyser->Apply(activate) ? S_OK : E_FAIL;
}

HRESULT CVerificator::Run(const VARIANT& source, const CKeloStorage& target) {
  CManagedObjectPtr<CKeloStoreLinks> links;
  if (IsDatabase(target)) {
    links = LinksOf(target);
  } else if (target.IsValid() && target.IsClass(kLinkListClass)) {
    links = MakeManaged<CKeloStoreLinks>(target);
  } else {
    return E_FAIL;
  }
  if (source.vt != VT_DISPATCH || source.pdispVal == nullptr) return E_FAIL;
  CKeloStoreLink link{CKeloStorage(source.pdispVal)};
  if (!CKeloStoreLink::IsKindOf(link.GetStorage())) return E_FAIL;
  CManagedObjectPtr<CPramixLink> analyser = MakeManaged<CPramixLink>();
  if (!analyser->Analyse(links)) return E_FAIL;
  if (analyser->CheckLink(link)) return S_OK;
  AddError(analyser->DescribeConflict(links));
  return E_FAIL;
}

}  // namespace kelo::database
