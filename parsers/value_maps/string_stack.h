// CStackBase and CStackString: texts remembered in the order they came, so
// that a token assembly can tell a repeat of the last text it wrote from a
// new one. Texts are compared byte for byte, case-sensitively.
//
// CStackBase is the contract, with the answers of a stack that holds
// nothing and refuses every text; CStackString keeps copies of the texts.
// Both are shared by reference count. Not thread-safe: a stack belongs to
// the token assembly that fills it.
#pragma once

#include <list>
#include <string>

#include "platform/corelib/system/managed_object.h"

namespace kelo::parsers {

class CStackBase : public kelo::corelib::CManagedObject {
 public:
  virtual bool IsEmpty() const { return true; }
  // True.
  virtual bool Clear() { return true; }
  // Appends a copy at the end; false when the text is not kept (null).
  virtual bool Push(const char* /*text*/) { return false; }
  // Removes the first text when front is set, else the last; false when
  // there is none.
  virtual bool Pop(bool /*front*/) { return false; }
  // False for a null text.
  virtual bool Contains(const char* /*text*/) const { return false; }
  // The empty text when there is none.
  virtual std::string First() const { return {}; }
  virtual std::string Last() const { return {}; }
};

class CStackString : public CStackBase {
 public:
  bool IsEmpty() const override { return texts_.empty(); }
  bool Clear() override;
  bool Push(const char* text) override;
  bool Pop(bool front) override;
  bool Contains(const char* text) const override;
  std::string First() const override;
  std::string Last() const override;

  std::size_t GetCount() const { return texts_.size(); }

 private:
  std::list<std::string> texts_;  // first pushed first
};

}  // namespace kelo::parsers
