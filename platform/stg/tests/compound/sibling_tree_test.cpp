// The directory keeps each storage's children as a red-black tree that a
// commit can write piece by piece: every insertion and removal keeps the
// rules and changes only a few entries.
#include "platform/stg/sibling_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kelo::stg::testing {
namespace {

class SiblingTreeTest : public ::testing::Test {
 protected:
  SiblingTreeTest() {
    root_ = std::make_shared<ElementNode>();
    root_->name = u"Root Entry";
    directory_.Start(*root_);
    directory_.ClearChanged();
  }

  std::u16string Name(int i) { return u"Protocol" + std::u16string(1, u'A' + i % 26) + ToText(i); }
  static std::u16string ToText(int i) {
    std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
  }

  void Add(const std::u16string& name) {
    auto node = std::make_shared<ElementNode>();
    node->name = name;
    node->parent = root_.get();
    directory_.Link(*root_, *node);
    root_->children.emplace(name, node);
  }
  void Remove(const std::u16string& name) {
    auto it = root_->children.find(name);
    ASSERT_NE(it, root_->children.end());
    std::shared_ptr<ElementNode> node = it->second;
    directory_.Unlink(*root_, *node);
    root_->children.erase(it);
    directory_.Free(*node);
  }
  // Entries one change touched; forgets them.
  std::size_t Touched() {
    std::size_t n = directory_.Changed().size();
    directory_.ClearChanged();
    return n;
  }
  bool Valid() { return SiblingTree(directory_, *root_).Valid(); }

  std::shared_ptr<ElementNode> root_;
  Directory directory_;
};

TEST_F(SiblingTreeTest, InsertionsAndRemovalsKeepTheRulesAndTouchLogarithmicallyManyEntries) {
  struct Order {
    const char* label;
    bool shuffle;
    bool reverse;
  } orders[] = {{"ascending", false, false}, {"descending", false, true}, {"random", true, false}};
  for (const Order& order : orders) {
    SCOPED_TRACE(order.label);
    constexpr int kCount = 3000;
    std::vector<int> keys(kCount);
    for (int i = 0; i < kCount; ++i) keys[i] = i;
    std::mt19937 rng(42);
    if (order.shuffle) std::shuffle(keys.begin(), keys.end(), rng);
    if (order.reverse) std::reverse(keys.begin(), keys.end());
    std::size_t most = 0;
    for (int k : keys) {
      Add(Name(k));
      most = std::max(most, Touched());
    }
    ASSERT_TRUE(Valid());
    const std::size_t bound = static_cast<std::size_t>(4 * std::log2(kCount)) + 8;
    EXPECT_LE(most, bound);
    // Removal in another order, checking the rules all the way down.
    std::shuffle(keys.begin(), keys.end(), rng);
    most = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Remove(Name(keys[i]));
      most = std::max(most, Touched());
      if (i % 97 == 0) {
        ASSERT_TRUE(Valid()) << "after " << i << " removals";
      }
    }
    EXPECT_LE(most, bound);
    EXPECT_TRUE(root_->children.empty());
    EXPECT_EQ(root_->child, cfb::kNoStream);
    // Ids freed are given out again, lowest first.
    Add(u"again");
    EXPECT_EQ(root_->children.begin()->second->sid, 1u);
    Remove(u"again");
    Touched();
  }
}

TEST_F(SiblingTreeTest, ATreeThatBreaksTheRulesIsLaidOutAnewOnItsFirstChange) {
  for (int i = 0; i < 40; ++i) Add(Name(i));
  // As some writers leave it: every node black, a chain to the right.
  std::vector<ElementNode*> in_order;
  for (auto& [name, child] : root_->children) in_order.push_back(child.get());
  root_->child = in_order.front()->sid;
  for (std::size_t i = 0; i < in_order.size(); ++i) {
    in_order[i]->left = cfb::kNoStream;
    in_order[i]->right = i + 1 < in_order.size() ? in_order[i + 1]->sid : cfb::kNoStream;
    in_order[i]->color = cfb::kBlack;
  }
  ASSERT_FALSE(Valid());
  directory_.Adopt(*root_, directory_.size());
  Touched();
  Add(u"new");
  EXPECT_TRUE(Valid());
  Remove(Name(7));
  EXPECT_TRUE(Valid());
}

}  // namespace
}  // namespace kelo::stg::testing
