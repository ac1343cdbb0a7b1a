// A selection list of the tests' own: it runs the query pairs it is handed
// as the instrument list does (the first pair at once, again on request,
// searched with the bound text, which stays applied until the next search)
// and keeps the names (second column) shown.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/selection/selection_logic.h"

namespace kelo::orlan::selection::testing {

class RunningList : public SelectionList {
 public:
  explicit RunningList(const kelo::sqlite::Database& db) : db_(db) {}
  void SetQueryPair(const QueryPair& pair, const std::string& table) override {
    EXPECT_EQ(table, "tblInstruments");
    const bool first = !pair_.has_value();
    pair_ = pair;
    if (first) Run();
  }
  void Requery() override { Run(); }
  void Search(const std::string& text) override {
    text_ = text;
    Run();
  }
  const std::vector<std::string>& shown() const { return shown_; }

 protected:
  virtual void Shown() {}

 private:
  void Run() {
    shown_.clear();
    if (!pair_) return;
    kelo::sqlite::Outcome failure;
    std::optional<kelo::sqlite::Statement> query =
        text_.empty() ? db_.Prepare(pair_->base, failure) : PrepareSearch(db_, *pair_, text_, failure);
    ASSERT_TRUE(query) << failure.message;
    while (query->Step() == kelo::sqlite::Statement::StepResult::kRow) shown_.push_back(query->ColumnText(1));
    Shown();
  }

  const kelo::sqlite::Database& db_;
  std::optional<QueryPair> pair_;
  std::string text_;
  std::vector<std::string> shown_;
};

// The instruments of the selection tests, by name: two containers (one held
// by another), a deleted one, a content, a collective instrument and two
// names with a quote, "%" and "_".
inline constexpr char kInstrumentsSql[] =
    "CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT,"
    " InstrIsDeleted INT, InstrIsContainer INT, InstrIsTemplate INT, InstrHasParent INT);"
    "INSERT INTO tblInstruments (InstrName, InstrIsDeleted, InstrIsContainer, InstrIsTemplate,"
    " InstrHasParent) VALUES ('Container A', 0, 1, 0, 0), ('Bohrer', 0, 0, 0, 0),"
    " ('Deleted', 1, 0, 0, 0), ('Inhalt', 0, 0, 0, 1), ('Kollektiv', 0, 0, 1, 0),"
    " ('O''Brien 50%_x', 0, 0, 0, 0), ('O''Brien 50x', 0, 0, 0, 0), ('Box', 0, 1, 0, 1);";

}  // namespace kelo::orlan::selection::testing
