// The XML classes of the link machinery: parsers that keep only the parts
// of a document a run reads, and visitors that turn a link file into a link
// list, collect the links a configuration names, or switch links on and off
// from a clearing configuration.
#pragma once

#include <functional>
#include <set>

#include "platform/atl/cstring.h"
#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_parser.h"
#include "platform/corelib/xml/xml_visitor.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_registry_definitions.h"

namespace kelo::database {

// Link files: mode 2 drops the add-on sections, mode 3 the link sections,
// mode 1 nothing.
class CXmlParserLink : public kelo::corelib::CXmlParserSp {
 public:
  explicit CXmlParserLink(int mode) : mode_(mode) {}
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;

 private:
  int mode_;
};

// Keeps only elements of the named tags and storages of the named classes;
// an empty set keeps everything of its kind.
class CXmlParserGeneric : public kelo::corelib::CXmlParserSp {
 public:
  void AddElementName(LPCSTR name) { names_.insert(name); }
  void AddClass(LPCSTR classId) { classes_.insert(classId); }
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;

 private:
  std::set<CString> names_;
  std::set<CString> classes_;
};

// Clearing configurations: the facility, the database file, link lists and
// links, with every property.
class CXmlParserConfigClearing : public kelo::corelib::CXmlParserSp {
 public:
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;
};

// Builds the links and registry definitions of a link file into a list.
class CXmlVisitorLink : public kelo::corelib::CXmlVisitor {
 public:
  explicit CXmlVisitorLink(kelo::store::CKeloStoreLinks* list) : list_(list) {}

  void BeginElement(kelo::corelib::CXmlElement* element) override;
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  void EndElement(kelo::corelib::CXmlElement* element) override;

 protected:
  // The folder for a definition without data, by its value name in upper
  // case; empty when there is none.
  virtual CString GetFolder(const CString& valueName);

 private:
  kelo::store::CKeloStoreLinks* list_;
  ULONG kind_ = 0;
  bool failed_ = false;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLink> link_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRegistryDefinitions> definitions_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreRegistryDefinition> definition_;
};

// Asks the host for the folders of the folder keys.
class CXmlVisitorLinkDatabase : public CXmlVisitorLink {
 public:
  using AskFolder = std::function<CString(LPCSTR folderId)>;
  CXmlVisitorLinkDatabase(kelo::store::CKeloStoreLinks* list, AskFolder ask) : CXmlVisitorLink(list), ask_(std::move(ask)) {}

 protected:
  CString GetFolder(const CString& valueName) override;

 private:
  AskFolder ask_;
};

// The names of the links a configuration document lists, in name order.
class CXmlVisitorConfigLinksAnalyse : public kelo::corelib::CXmlVisitor {
 public:
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  const std::set<CString>& GetNames() const { return names_; }

 private:
  std::set<CString> names_;
};

// Sets the enabled flag of the database's links that a clearing
// configuration names. Without a database file the walk fails.
class CXmlVisitorConfigClearing : public kelo::corelib::CXmlVisitor {
 public:
  explicit CXmlVisitorConfigClearing(const kelo::corelib::CKeloStorage& target) : database_(target) {}

  void BeginElement(kelo::corelib::CXmlElement* element) override;
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  void EndElement(kelo::corelib::CXmlElement* element) override;

 private:
  kelo::store::CKeloStoreFileDatabase database_;
  CString name_;
  CString enabled_;
};

}  // namespace kelo::database
