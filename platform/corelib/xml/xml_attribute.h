// Attributes of an XML element: name and value texts (ANSI), kept in the
// order they were added.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CXmlDump;

class CXmlAttribute : public CManagedObject {
 public:
  CXmlAttribute() = default;
  CXmlAttribute(LPCSTR name, LPCSTR text) : name_(name), value_(text) {}
  CXmlAttribute(LPCSTR name, long value);

  void SetName(LPCSTR name) { name_ = name; }
  const CString& GetName() const { return name_; }
  void SetValue(LPCSTR text) { value_ = text; }
  void SetValue(long value);
  void SetValue(unsigned long value);
  const CString& GetValue() const { return value_; }
  const CString& GetValue(CString& value) const;
  // The value's leading decimal number, 0 when there is none.
  int GetValueInt() const;
  int GetValueInt(int& value) const;

  // name="value", the value escaped and in UTF-8.
  void Write(CXmlDump* writer) const;

 private:
  CString name_;
  CString value_;
};

class CXmlAttributes : public CManagedObject {
 public:
  void Add(CManagedObjectPtr<CXmlAttribute> attribute);
  // The first attribute with exactly that name, or null.
  CXmlAttribute* Find(LPCSTR name) const;
  bool Remove(LPCSTR name);
  // Null (and false) at the end; GetFirst restarts.
  bool GetFirst(CManagedObjectPtr<CXmlAttribute>& attribute);
  bool GetNext(CManagedObjectPtr<CXmlAttribute>& attribute);
  int GetCount() const { return static_cast<int>(attributes_.size()); }

  // Each attribute preceded by one blank.
  void Write(CXmlDump* writer) const;

 private:
  std::vector<CManagedObjectPtr<CXmlAttribute>> attributes_;
  size_t cursor_ = 0;
};

}  // namespace kelo::corelib
