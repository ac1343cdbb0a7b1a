#include "engines/database/link_xml.h"

#include <cstdlib>

#include "engines/database/database_ids.h"

namespace kelo::database {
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
  if (m_mode == 2) return !IsStorageOf(element, kAddOnSectionClass);
  if (m_mode == 3) return !IsStorageOf(element, kLinkSectionClass);
  return true;
}

bool CXmlParserGeneric::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserGeneric::AcceptElement(CXmlElementStack* stack) {
  const CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (element == nullptr) return true;
  if (!m_names.empty() && m_names.count(element->GetName()) == 0) return false;
  if (IsStorage(element) && !m_classes.empty() && m_classes.count(element->GetAttribute("Class")) == 0) return false;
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
  if (!IsStorage(element) || m_list == nullptr) return;
  const CString classId = element->GetAttribute("Class");
  if (classId == kLinkClass) {
    m_link = m_list->NewLink();
    m_definitions = nullptr;
    m_definition = nullptr;
    if (!m_link || !SetKind(*m_link, m_kind)) m_failed = true;
  } else if (classId == kRegistryDefinitionClass) {
    if (!m_link) return;
    if (!m_definitions) m_definitions = m_link->GetRegistryDefinitions(true);
    m_definition = m_definitions ? m_definitions->AddDefinition() : nullptr;
    if (!m_definition) m_failed = true;
  } else if (classId == kLinkSectionClass) {
    m_kind = 1;
  } else if (classId.CompareNoCase(kAddOnSectionClass) == 0) {
    m_kind = 2;
  }
}

bool CXmlVisitorLink::VisitElement(CXmlElement* element) {
  if (m_failed) return false;
  if (IsPropertyOf(element, kRegistryDefinitionClass) && m_definition) {
    const ULONG id = IdOf(element);
    if (id < CKeloStoreRegistryDefinition::FIELD_20 || id > CKeloStoreRegistryDefinition::FIELD_24) return true;
    const CString value = element->GetAttribute("Value");
    const bool data = id == CKeloStoreRegistryDefinition::FIELD_23 && !value.IsEmpty();
    m_definition->SetField(element->GetAttribute("Id"), value, data ? element->GetAttribute("Name") : CString(),
                           data ? element->GetAttribute("Control") : CString(),
                           data ? element->GetAttribute("Type") : CString());
  } else if (IsPropertyOf(element, kLinkClass) && m_link) {
    m_link->SetFieldFromText(element->GetAttribute("Id"), element->GetAttribute("Value"));
  }
  return true;
}

void CXmlVisitorLink::EndElement(CXmlElement* element) {
  if (!IsStorage(element)) return;
  const CString classId = element->GetAttribute("Class");
  if (classId == kLinkClass) {
    m_link = nullptr;
    m_definitions = nullptr;
    m_definition = nullptr;
  } else if (classId == kRegistryDefinitionClass && m_definition) {
    if (m_definition->GetField23().IsEmpty()) {
      CString valueName = m_definition->GetField21();
      valueName.MakeUpper();
      const CString folder = GetFolder(valueName);
      if (!folder.IsEmpty()) m_definition->SetField23(folder);
    }
    m_definition = nullptr;
  }
}

CString CXmlVisitorLink::GetFolder(const CString&) { return CString(); }

CString CXmlVisitorLinkDatabase::GetFolder(const CString& valueName) {
  if (!m_ask) return CString();
  for (const FolderKey& key : kFolderKeys)
    if (valueName == key.valueName) return m_ask(key.folderId);
  return CString();
}

// --- configuration documents --------------------------------------------------

bool CXmlVisitorConfigLinksAnalyse::VisitElement(CXmlElement* element) {
  if (IsPropertyOf(element, kLinkClass) && IdOf(element) == CKeloStoreLink::NAME)
    m_names.insert(element->GetAttribute("Value"));
  return true;
}

void CXmlVisitorConfigClearing::BeginElement(CXmlElement* element) {
  if (!IsStorageOf(element, kLinkClass)) return;
  m_name.Empty();
  m_enabled.Empty();
}

bool CXmlVisitorConfigClearing::VisitElement(CXmlElement* element) {
  if (!m_database.HasNode()) return false;
  if (!IsPropertyOf(element, kLinkClass)) return true;
  const ULONG id = IdOf(element);
  if (id == CKeloStoreLink::NAME) m_name = element->GetAttribute("Value");
  if (id == CKeloStoreLink::ENABLED) m_enabled = element->GetAttribute("Origin");
  return true;
}

void CXmlVisitorConfigClearing::EndElement(CXmlElement* element) {
  if (!IsStorageOf(element, kLinkClass) || !m_database.HasNode()) return;
  if (m_name.IsEmpty() || m_enabled.IsEmpty()) return;
  CManagedObjectPtr<CKeloStoreLinks> links = m_database.GetLinks(false, false);
  if (!links) return;
  CManagedObjectPtr<CKeloStoreLink> link = links->GetLink(m_name);
  if (!link) return;
  link->SetEnabled(std::strtol(m_enabled.GetString(), nullptr, 10) != 0, true);
}

}  // namespace kelo::database
