// CTagStackExt: the key-path stack of an XML data set ("Cycle|Phase|Name"):
// one entry per open element, each with flags (kCounted: its children are
// counted) and the count of its children. A family keeps one per data set.
#pragma once

#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/json/tag_stack_json.h"

namespace kelo::parsers::zared_report {

class CTagStackExt : public kelo::corelib::CManagedObject {
 public:
  // Entry flag: the element's children are counted.
  static constexpr unsigned kCounted = 1;
  // GetPath flags.
  static constexpr unsigned kKeepEmptyNames = 1;
  static constexpr unsigned kAppendCounters = 2;

  // "%lu" in index_format stands for a count.
  explicit CTagStackExt(std::string separator = "|", std::string index_format = "%lu");

  // An entry for the element; nothing for a null name.
  void Push(const char* name, unsigned flags);
  // The innermost entry goes; nothing for a null name or an empty stack.
  void Pop(const char* name);
  // One more child of the innermost entry, when it counts them.
  void CountChild();
  void SetFlags(unsigned flags);
  bool IsCounted() const;
  // The innermost entry's count; -1 without entries.
  long long GetCounter() const;

  // The entry names, outermost first, joined by the separator (an empty
  // name only with kKeepEmptyNames); with kAppendCounters every counted
  // entry followed by its count; then, for a key, the separator (when the
  // text so far is not empty) and the key.
  std::string GetPath(unsigned flags, const char* key) const;

  std::size_t GetDepth() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    unsigned flags;
    unsigned long count;
  };

  // The name an element gets: its own, else inside a counted entry its
  // position (counted on with advancing).
  std::string GetElementName(const char* name, bool advancing);
  std::string FormatIndex(unsigned long index) const { return json::FormatKeyIndex(index_format_, index); }

  std::string separator_;
  std::string index_format_;
  std::vector<Entry> entries_;
};

}  // namespace kelo::parsers::zared_report
