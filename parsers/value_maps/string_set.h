// CStringSet: the texts a token assembly has already written in this
// cycle, so that each is written once. Texts are kept as copies in
// ascending byte order, each once; equal means equal byte for byte, so
// texts that differ only in case are two entries. Not thread-safe.
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace kelo::parsers {

class CStringSet {
 public:
  virtual ~CStringSet() = default;

  // A null text or one already present changes nothing; true when the text
  // was added.
  bool Add(const char* text);
  // False for a null text.
  bool Contains(const char* text) const;
  void Clear() { texts_.clear(); }

  std::size_t GetCount() const { return texts_.size(); }
  // The texts in ascending byte order.
  const std::set<std::string>& Texts() const { return texts_; }

 private:
  std::set<std::string> texts_;
};

}  // namespace kelo::parsers
