// CSerializable: an object that the settings archive writes as an object
// record, naming its class; CRuntimeClass is that name with its schema.
#pragma once

#include <memory>

#include "platform/base/wintypes.h"

namespace kelo::chart {

class CArchive;

struct CRuntimeClass {
  const char* class_name;
  WORD schema;
};

class CSerializable {
 public:
  virtual ~CSerializable() = default;
  virtual const CRuntimeClass& GetRuntimeClass() const = 0;
  // Writes or reads the object's own fields; false once the archive failed.
  virtual bool Serialize(CArchive& ar) = 0;
};

// One class an object record may name, and how to make an empty object of it.
struct CClassEntry {
  const CRuntimeClass* runtime_class;
  std::unique_ptr<CSerializable> (*create)();
};

}  // namespace kelo::chart
