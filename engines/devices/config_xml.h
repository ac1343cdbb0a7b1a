// The parsers and visitors of configuration XML (the "KeloStorage" form of
// an XML storage document): the generic pair that picks elements by name
// and class, the configuration parser that drops company, link and
// transfer storages, and the two walks of a device configuration: prepare
// (one descriptor per device element) and modify (values into the matched
// devices).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_parser.h"
#include "platform/corelib/xml/xml_visitor.h"

namespace kelo::devices_engine {

// Begins at "<KeloStorage"; with names or classes given, keeps only the
// elements named so and the storages of those classes.
class CXmlParserGeneric : public kelo::corelib::CXmlParserSp {
 public:
  void AddElementName(LPCSTR name) { names_.insert(name); }
  void AddClass(LPCSTR classText) { classes_.insert(classText); }

  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;

 private:
  std::set<std::string> names_;
  std::set<std::string> classes_;
};

// Begins at "<KeloStorage" and drops the company, link-list and transfer
// storages with everything inside them.
class CXmlParserConfig : public kelo::corelib::CXmlParserSp {
 public:
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;
};

// Helpers over one element, or its parent when `parent` is set.
class CXmlVisitorGeneric : public kelo::corelib::CXmlVisitor {
 public:
  static bool IsStorageElement(kelo::corelib::CXmlElement* element, bool parent = false);
  static bool IsPropertyElement(kelo::corelib::CXmlElement* element, bool parent = false);
  static bool IsStreamElement(kelo::corelib::CXmlElement* element, bool parent = false);
  static bool HasClass(kelo::corelib::CXmlElement* element, LPCSTR classText, bool parent = false);
  static bool HasId(kelo::corelib::CXmlElement* element, ULONG id, bool parent = false);
  static CString GetId(kelo::corelib::CXmlElement* element, bool parent = false);
  static CString GetValue(kelo::corelib::CXmlElement* element, bool parent = false);
  static CString GetName(kelo::corelib::CXmlElement* element, bool parent = false);
  static CString GetControl(kelo::corelib::CXmlElement* element, bool parent = false);
  static CString GetType(kelo::corelib::CXmlElement* element, bool parent = false);
  static CString GetClass(kelo::corelib::CXmlElement* element, bool parent = false);

 private:
  static CString Attribute(kelo::corelib::CXmlElement* element, bool parent, LPCSTR name);
};

class CXmlVisitorConfig : public CXmlVisitorGeneric {
 public:
  void SetBaseStorage(const kelo::corelib::CKeloStorage& storage) { base_ = storage; }

 protected:
  kelo::corelib::CKeloStorage base_;
};

// One device element of the configuration.
struct DeviceDescriptor {
  CString modelId;
  CString moduleClass;
  CString transportClass;
  CString name;
  CString deviceKey;
  CString deviceName;
  CString targetName;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CXmlElement> element;

  bool IsComplete() const { return !modelId.IsEmpty() && !moduleClass.IsEmpty() && !transportClass.IsEmpty(); }
};

class CXmlVisitorConfigPrepare : public CXmlVisitorConfig {
 public:
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  void BeginElement(kelo::corelib::CXmlElement* element) override;
  void EndElement(kelo::corelib::CXmlElement* element) override;

  std::vector<DeviceDescriptor>& Descriptors() { return descriptors_; }
  // Device elements that lacked a model, module or transport, kept aside
  // for the message that names them.
  const std::vector<DeviceDescriptor>& Incomplete() const { return incomplete_; }

 private:
  std::vector<DeviceDescriptor> descriptors_;
  std::vector<DeviceDescriptor> incomplete_;
  // Depth of device elements: a descriptor belongs to the innermost one.
  int open_ = 0;
};

class CXmlVisitorConfigModify : public CXmlVisitorConfig {
 public:
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  void BeginElement(kelo::corelib::CXmlElement* element) override;
  void EndElement(kelo::corelib::CXmlElement* element) override;

 private:
  void MergeUserField(kelo::corelib::CXmlElement* element, bool routineTest);
  void SetProperty(kelo::corelib::CXmlElement* element);
  void SetSecret(ULONG id, const CString& value);

  kelo::corelib::CKeloStorage current_;
};

}  // namespace kelo::devices_engine
