// CPrintContentTable: the look of the protocol tables: an outer table with
// a line between its parts, a grey bold title line, and the rows in a grid
// of black lines with a grey bold heading; the first column left-aligned,
// the others (the numbers) right-aligned.
#pragma once

#include "export/stages/print_content.h"

namespace kelo::layout {

class CPrintContentTable : public CPrintContent {
 protected:
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> CreateTable(ContentTable kind) override;
  void StyleTable(CRenderStyles* styles, ContentTable kind) override;
  void StyleCell(CRenderStyles* styles, ContentTable kind, LONG row, LONG column) override;
};

}  // namespace kelo::layout
