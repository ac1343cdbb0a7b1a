/*
 * Each byte the printer filter hands on goes singly through the control filter; the kept ones
 * close up in scratch, never overtaking the read position.
 */
#include "parsers/zared_ks/ks_printer_filter.h"

CParseFilterKsPrinter::CParseFilterKsPrinter(int controls_mode, CParseFilter* inner)
    : CParseFilterPrinter(inner), controls_(MakeManaged<CParseFilterCtrl>(controls_mode)) {}

unsigned char CParseFilterKsPrinter::Filter(char* scratch) {
  const unsigned char handed = CParseFilterPrinter::Filter(scratch);
  unsigned char kept = 0;
  for (unsigned char i = 0; i < handed; ++i) {
    char one[4] = {scratch[i], 0, 0, 0};
    if (controls_->Transform(one)) scratch[kept++] = one[0];
  }
  return kept;
}
