// The protocol tables: each binds one data source to the table look. The
// stage and statistics tables come in column groups (sensor ranges), so a
// record with many sensors still fits the page width; a group without
// sensors has no columns and is skipped.
#pragma once

#include "export/stages/print_content_table.h"

namespace kelo::layout {

class CPrintContentLegend : public CPrintContentTable {
 protected:
  bool CreateDataSource() override;
};

class CPrintContentIndicator : public CPrintContentTable {
 protected:
  bool CreateDataSource() override;
};

class CPrintContentStages : public CPrintContentTable {
 public:
  // Sensors first to last, 1-based.
  CPrintContentStages(ULONG first = 1, ULONG last = 999) : first_(first), last_(last) {}

 protected:
  bool CreateDataSource() override;

 private:
  const ULONG first_;
  const ULONG last_;
};

class CPrintContentStages01 : public CPrintContentStages {
 public:
  CPrintContentStages01() : CPrintContentStages(1, 18) {}
};

class CPrintContentStages02 : public CPrintContentStages {
 public:
  CPrintContentStages02() : CPrintContentStages(19, 37) {}
};

class CPrintContentStatistics : public CPrintContentTable {
 public:
  CPrintContentStatistics(ULONG first = 1, ULONG last = 999) : first_(first), last_(last) {}

 protected:
  bool CreateDataSource() override;

 private:
  const ULONG first_;
  const ULONG last_;
};

class CPrintContentStatistics01 : public CPrintContentStatistics {
 public:
  CPrintContentStatistics01() : CPrintContentStatistics(1, 9) {}
};

class CPrintContentStatistics02 : public CPrintContentStatistics {
 public:
  CPrintContentStatistics02() : CPrintContentStatistics(10, 18) {}
};

class CPrintContentStatistics03 : public CPrintContentStatistics {
 public:
  CPrintContentStatistics03() : CPrintContentStatistics(19, 27) {}
};

}  // namespace kelo::layout
