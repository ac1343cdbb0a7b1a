// Walks an element tree (CXmlElement::Accept). A false answer of
// VisitElement skips the element's children and the rest of the walk;
// EndElement is still called for it.
#pragma once

#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CXmlElement;

class CXmlVisitor : public CManagedObject {
 public:
  virtual bool VisitElement(CXmlElement*) { return true; }
  virtual void BeginElement(CXmlElement*) {}
  virtual void EndElement(CXmlElement*) {}
};

}  // namespace kelo::corelib
