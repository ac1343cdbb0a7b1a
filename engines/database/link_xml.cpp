#include "engines/database/link_xml.h"

#include <cstdlib>

#include "engines/database/database_ids.h"

namespace kelo::database {

using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreRegistryDefinition;

using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
namespace {

constexpr char kStorageTag[] = "KeloStorage";
constexpr char kPropertyTag[] = "KeloProperty";
constexpr char kStartMarker[] = "<KeloStorage";

bool IsStorage(const CXmlElement* element) { return element != nullptr && element->GetName() == kStorageTag; }
bool IsProperty(const CXmlElement* element) { return element != nullptr && element->GetName() == kPropertyTag; }

bool IsStorageOf(const CXmlElement* element, LPCSTR classId) {
  return IsStorage(element) && element->GetAttribute("Class") == classId;
}

// A property element directly inside a storage element of the class.
bool IsPropertyOf(const CXmlElement* element, LPCSTR classId) {
  return IsProperty(element) && IsStorageOf(element->GetParent(), classId);
}

ULONG IdOf(const CXmlElement* element) {
  return static_cast<ULONG>(std::strtoul(element->GetAttribute("Id").GetString(), nullptr, 10));
}

// A new link has no kind property yet; the store's setters only change one.
bool SetKind(const CKeloStoreLink& link, ULONG kind) {
  CKeloProperty property = link.GetStorage().CreateProperty(CKeloStoreLink::VARIANT_);
  return property.IsValid() && property.SetValueULong(kind, false, true);
}

}  // namespace

// --- parsers ------------------------------------------------------------------

bool CXmlParserLink::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserLink::AcceptElement(CXmlElementStack* stack) {
  const CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (!IsStorage(element)) return true;
  if (mode_ == 2) return !IsStorageOf(element, kAddOnSectionClass);
  if (mode_ == 3) return !IsStorageOf(element, kLinkSectionClass);
  return true;
}

bool CXmlParserGeneric::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserGeneric::AcceptElement(CXmlElementStack* stack) {
  const CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (element == nullptr) return true;
  if (!names_.empty() && names_.count(element->GetName()) == 0) return false;
  if (IsStorage(element) && !classes_.empty() && classes_.count(element->GetAttribute("Class")) == 0) return false;
  return true;
}

bool CXmlParserConfigClearing::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserConfigClearing::AcceptElement(CXmlElementStack* stack) {
  const CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (element == nullptr) return true;
  if (IsProperty(element)) return true;
  if (!IsStorage(element)) return false;
  for (LPCSTR classId : {kFacilityClass, kDatabaseClass, kLinkListClass, kLinkClass})
    if (element->GetAttribute("Class") == classId) return true;
  return false;
}

// --- link files ---------------------------------------------------------------

void CXmlVisitorLink::BeginElement(CXmlElement* element) {
  if (!IsStorage(element) || list_ == nullptr) return;
  const CString classId = element->GetAttribute("Class");
  if (classId == kLinkClass) {
    link_ = list_->NewLink();
    definitions_ = nullptr;
    definition_ = nullptr;
    if (!link_ || !SetKind(*link_, kind_)) failed_ = true;
  } else if (classId == kRegistryDefinitionClass) {
    if (!link_) return;
    if (!definitions_) definitions_ = link_->GetRegistryDefinitions(true);
    definition_ = definitions_ ? definitions_->AddDefinition() : nullptr;
    if (!definition_) failed_ = true;
  } else if (classId == kLinkSectionClass) {
    kind_ = 1;
  } else if (classId.CompareNoCase(kAddOnSectionClass) == 0) {
    kind_ = 2;
  }
}

bool CXmlVisitorLink::VisitElement(CXmlElement* element) {
  if (failed_) return false;
  if (IsPropertyOf(element, kRegistryDefinitionClass) && definition_) {
    const ULONG id = IdOf(element);
    if (id < CKeloStoreRegistryDefinition::FIELD_20 || id > CKeloStoreRegistryDefinition::FIELD_24) return true;
    const CString value = element->GetAttribute("Value");
    const bool data = id == CKeloStoreRegistryDefinition::FIELD_23 && !value.IsEmpty();
    definition_->SetField(element->GetAttribute("Id"), value, data ? element->GetAttribute("Name") : CString(),
                           data ? element->GetAttribute("Control") : CString(),
                           data ? element->GetAttribute("Type") : CString());
  } else if (IsPropertyOf(element, kLinkClass) && link_) {
    link_->SetFieldFromText(element->GetAttribute("Id"), element->GetAttribute("Value"));
  }
  return true;
}

void CXmlVisitorLink::EndElement(CXmlElement* element) {
  if (!IsStorage(element)) return;
  const CString classId = element->GetAttribute("Class");
  if (classId == kLinkClass) {
    link_ = nullptr;
    definitions_ = nullptr;
    definition_ = nullptr;
  } else if (classId == kRegistryDefinitionClass && definition_) {
    if (definition_->GetField23().IsEmpty()) {
      CString valueName = definition_->GetField21();
      valueName.MakeUpper();
      const CString folder = GetFolder(valueName);
      if (!folder.IsEmpty()) definition_->SetField23(folder);
    }
    definition_ = nullptr;
  }
}

CString CXmlVisitorLink::GetFolder(const CString&) { return CString(); }

CString CXmlVisitorLinkDatabase::GetFolder(const CString& valueName) {
  if (!ask_) return CString();
  for (const FolderKey& key : kFolderKeys)
    if (valueName == key.valueName) return ask_(key.folderId);
  return CString();
}

// --- configuration documents --------------------------------------------------

bool CXmlVisitorConfigLinksAnalyse::VisitElement(CXmlElement* element) {
  if (IsPropertyOf(element, kLinkClass) && IdOf(element) == CKeloStoreLink::NAME)
    names_.insert(element->GetAttribute("Value"));
  return true;
}

void CXmlVisitorConfigClearing::BeginElement(CXmlElement* element) {
  if (!IsStorageOf(element, kLinkClass)) return;
  name_.Empty();
  enabled_.Empty();
}

bool CXmlVisitorConfigClearing::VisitElement(CXmlElement* element) {
  if (!database_.HasNode()) return false;
  if (!IsPropertyOf(element, kLinkClass)) return true;
  const ULONG id = IdOf(element);
  if (id == CKeloStoreLink::NAME) name_ = element->GetAttribute("Value");
  if (id == CKeloStoreLink::ENABLED) enabled_ = element->GetAttribute("Origin");
  return true;
}

void CXmlVisitorConfigClearing::EndElement(CXmlElement* element) {
  if (!IsStorageOf(element, kLinkClass) || !database_.HasNode()) return;
  if (name_.IsEmpty() || enabled_.IsEmpty()) return;
  CManagedObjectPtr<CKeloStoreLinks> links = database_.GetLinks(false, false);
  if (!links) return;
  CManagedObjectPtr<CKeloStoreLink> link = links->GetLink(name_);
  if (!link) return;
  link->SetEnabled(std::strtol(enabled_.GetString(), nullptr, 10) != 0, true);
}

}  // namespace kelo::database
