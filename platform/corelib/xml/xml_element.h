// A small in-memory tree of XML elements: an element has a name, an
// optional value text, attributes and child elements, and knows its parent.
// Texts are ANSI strings. A tree is used by one thread at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/xml/xml_attribute.h"
#include "platform/corelib/xml/xml_dump.h"
#include "platform/corelib/xml/xml_visitor.h"

namespace kelo::corelib {

class CXmlElement;

class CXmlValue : public CManagedObject {
 public:
  CXmlValue() = default;
  explicit CXmlValue(const CString& text) : text_(text) {}
  explicit CXmlValue(const std::string& text) : text_(text) {}

  void SetText(const CString& text) { text_ = text; }
  const CString& GetText() const { return text_; }
  int GetLength() const { return text_.GetLength(); }
  // The text escaped and in UTF-8.
  void Write(CXmlDump* writer) const;

 private:
  CString text_;
};

// Child elements in document order.
class CXmlElements : public CManagedObject {
 public:
  void Add(CManagedObjectPtr<CXmlElement> element);
  // Null (and false) at the end; GetFirst restarts.
  bool GetFirst(CManagedObjectPtr<CXmlElement>& element);
  bool GetNext(CManagedObjectPtr<CXmlElement>& element);
  int GetCount() const { return static_cast<int>(elements_.size()); }

  void Write(CXmlDump* writer, int level) const;
  // Each child in order, stopping at the first false; true for none.
  bool Accept(CXmlVisitor* visitor) const;

 private:
  friend class CXmlElement;
  std::vector<CManagedObjectPtr<CXmlElement>> elements_;
  size_t cursor_ = 0;
};

class CXmlElement : public CManagedObject {
 public:
  CXmlElement() = default;
  explicit CXmlElement(const CString& name) : name_(name) {}
  explicit CXmlElement(LPCSTR name) : name_(name) {}
  explicit CXmlElement(const std::string& name) : name_(name) {}
  ~CXmlElement() override;

  void SetName(const CString& name) { name_ = name; }
  const CString& GetName() const { return name_; }
  // Null for a root.
  CXmlElement* GetParent() const { return parent_; }

  // Appends the element and becomes its parent; null is handed back and
  // nothing is added.
  CXmlElement* AddChild(CXmlElement* element);
  // Null is ignored.
  CXmlAttribute* AddAttribute(CXmlAttribute* attribute);

  // The first attribute of exactly that name (case-sensitive).
  CString GetAttribute(LPCSTR name) const;
  bool FindAttribute(LPCSTR name, CManagedObjectPtr<CXmlAttribute>& attribute) const;
  // Changes the first attribute of that name or appends one; false, and
  // nothing changed, before the element's first AddAttribute.
  bool SetAttribute(LPCSTR name, LPCSTR text);
  bool SetAttribute(LPCSTR name, long value);

  CString GetValue() const;
  CXmlValue* SetValue(CXmlValue* value);
  // The value object, null without a value; always true.
  bool GetValueObject(CManagedObjectPtr<CXmlValue>& value) const;
  // The child list, null before the first child.
  void GetChildren(CManagedObjectPtr<CXmlElements>& children) const;

  bool Accept(CXmlVisitor* visitor);
  void Write(CXmlDump* writer, int level) const;

  // Looks at most `levels` ancestors upwards (at least the parent) for one
  // whose attribute "Class" names the class: the same GUID in any letter
  // case, or exactly the text when it is no GUID.
  static bool HasAncestorOfClass(CXmlElement* element, LPCSTR classText, int levels);
  static CXmlElement* FindAncestorOfClass(CXmlElement* element, LPCSTR classText, int levels);

 private:
  CString name_;
  CManagedObjectPtr<CXmlValue> value_;
  CManagedObjectPtr<CXmlAttributes> attributes_;
  CManagedObjectPtr<CXmlElements> children_;
  CXmlElement* parent_ = nullptr;  // not counted: the parent holds the child
};

// Counted element pointers used as a stack; the top is the last pushed.
class CXmlElementStack : public CManagedObject {
 public:
  void Push(CXmlElement* element) { elements_.emplace_back(element); }
  bool Pop();
  CXmlElement* Top() const { return elements_.empty() ? nullptr : elements_.back().Get(); }
  CXmlElement* Bottom() const { return elements_.empty() ? nullptr : elements_.front().Get(); }
  int GetCount() const { return static_cast<int>(elements_.size()); }
  void Clear() { elements_.clear(); }

 private:
  std::vector<CManagedObjectPtr<CXmlElement>> elements_;
};

}  // namespace kelo::corelib
