// A sector chain as one commit changes it: the committed chain, the places
// to which the commit gave new sectors, and the sectors it appended, so that
// moving a few sectors of a long chain (the directory's, the mini stream's)
// costs those few, whatever the length of the chain.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace kelo::stg {

class ChainEdit {
 public:
  // committed must outlive the edit and stay unchanged until ApplyTo.
  explicit ChainEdit(const std::vector<std::uint32_t>& committed) : committed_(&committed) {}

  std::size_t size() const { return committed_->size() + appended_.size(); }
  bool empty() const { return size() == 0; }
  std::uint32_t operator[](std::size_t k) const {
    if (k >= committed_->size()) return appended_[k - committed_->size()];
    auto it = changed_.find(k);
    return it != changed_.end() ? it->second : (*committed_)[k];
  }
  std::uint32_t back() const { return (*this)[size() - 1]; }

  // Puts sector s at place k, which is below size() or, to append, size().
  void Put(std::size_t k, std::uint32_t s) {
    if (k < committed_->size()) {
      changed_[k] = s;
    } else if (k - committed_->size() < appended_.size()) {
      appended_[k - committed_->size()] = s;
    } else {
      appended_.push_back(s);
    }
  }

  // Makes chain, the committed one, what the edit made of it.
  void ApplyTo(std::vector<std::uint32_t>& chain) const {
    for (const auto& [k, s] : changed_) chain[k] = s;
    chain.insert(chain.end(), appended_.begin(), appended_.end());
  }

 private:
  const std::vector<std::uint32_t>* committed_;
  std::map<std::size_t, std::uint32_t> changed_;
  std::vector<std::uint32_t> appended_;
};

}  // namespace kelo::stg
