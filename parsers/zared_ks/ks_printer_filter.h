// CParseFilterKsPrinter: the printer filter with the control filter behind
// it in one. The printer filter hands on bursts of up to four held bytes,
// and a filter chained after it would see only the first byte of each
// burst; here every byte of a burst passes the control rule.
#pragma once

#include "parsers/framework/parse_filter.h"
#include "parsers/input_filters/parse_filter_printer.h"

class CParseFilterKsPrinter final : public CParseFilterPrinter {
 public:
  // `controls_mode` as CParseFilterCtrl takes it.
  CParseFilterKsPrinter(int controls_mode, CParseFilter* inner);

  unsigned char Filter(char* scratch) override;

 private:
  CManagedObjectPtr<CParseFilterCtrl> controls_;
};
