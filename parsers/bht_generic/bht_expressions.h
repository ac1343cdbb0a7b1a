// The expression tables of the BHT washer printouts: the BHT-INNOVA
// machines' protocol text (Generic) and the older machines' (Ancient).
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::bht {

enum GenericLineId {
  kG_OtherLine = 0,
  kG_HeaderLine = 1,
  kG_SeparatorLine = 2,
  kG_StartLine = 3,
  kG_MachineLine = 4,
  kG_BatchLine = 5,
  kG_ProgramLine = 6,
  kG_DurationLine = 7,
  kG_ProgramEndLine = 8,
};

enum AncientLineId {
  kA_OtherLine = 0,
  kA_HeaderLine = 1,
  kA_OperatorLine = 2,
  kA_StartLine = 3,
  kA_MachineLine = 4,
  kA_BatchLine = 5,
  kA_ProgramLine = 6,
  kA_FinishedLine = 7,
};

// A printout line is never longer; a longer one is dropped with a log line.
inline constexpr unsigned kMaxPrintoutLine = 4096;

std::span<const kelo::parsers::regex::ExpressionRow> GenericExpressions();
std::span<const kelo::parsers::regex::ExpressionRow> AncientExpressions();

}  // namespace kelo::parsers::bht
