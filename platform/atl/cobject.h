// CObject: the root of the collection classes; it gives them a virtual
// destructor, so that a collection may be deleted through its base.
#pragma once

class CObject {
 public:
  virtual ~CObject() = default;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};
