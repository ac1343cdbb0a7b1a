// Attributes of an XML element: name and value texts (ANSI), kept in the
// order they were added.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "corelib/system/managed_object.h"

class CXmlDump;

class CXmlAttribute : public CManagedObject {
 public:
  CXmlAttribute() = default;
  CXmlAttribute(LPCSTR name, LPCSTR text) : m_name(name), m_value(text) {}
  CXmlAttribute(LPCSTR name, long value);

  void SetName(LPCSTR name) { m_name = name; }
  const CString& GetName() const { return m_name; }
  void SetValue(LPCSTR text) { m_value = text; }
  void SetValue(long value);
  void SetValue(unsigned long value);
  const CString& GetValue() const { return m_value; }
  const CString& GetValue(CString& value) const;
  // The value's leading decimal number, 0 when there is none.
  int GetValueInt() const;
  int GetValueInt(int& value) const;

  // name="value", the value escaped and in UTF-8.
  void Write(CXmlDump* writer) const;

 private:
  CString m_name;
  CString m_value;
};

class CXmlAttributes : public CManagedObject {
 public:
  void Add(CXmlAttribute* attribute);
  // The first attribute with exactly that name, or null.
  CXmlAttribute* Find(LPCSTR name) const;
  bool Remove(LPCSTR name);
  // Null (and false) at the end; GetFirst restarts.
  bool GetFirst(CManagedObjectPtr<CXmlAttribute>& attribute);
  bool GetNext(CManagedObjectPtr<CXmlAttribute>& attribute);
  int GetCount() const { return static_cast<int>(m_attributes.size()); }

  // Each attribute preceded by one blank.
  void Write(CXmlDump* writer) const;

 private:
  std::vector<CManagedObjectPtr<CXmlAttribute>> m_attributes;
  size_t m_cursor = 0;
};
