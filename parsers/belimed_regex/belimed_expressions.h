// The expression tables of the two Belimed steriliser printouts: variant A,
// labelled in German, English and French under a "Belimed" title, and the
// short German variant B.
#pragma once

#include <span>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::belimed {

enum Var01LineId {
  kA_OtherLine = 0,
  kA_TitleLine = 1,
  kA_PointsLine = 2,
  kA_DoorLine = 3,
  kA_MachineLine = 4,
  kA_ProgramLine = 5,
  kA_StepLine = 6,
  kA_BatchLine = 7,
  kA_FinishedLine = 8,
  kA_ServiceLine = 9,
  kA_DisinfectionLine = 10,
  kA_AnalysisLine = 11,
  kA_TimeLine = 12,
};

enum Var02LineId {
  kB_OtherLine = 0,
  kB_TitleLine = 1,
  kB_FinishedLine = 2,
  kB_AbortedLine = 3,
  kB_ProgramLine = 4,
};

std::span<const kelo::parsers::regex::ExpressionRow> Var01Expressions();
std::span<const kelo::parsers::regex::ExpressionRow> Var02Expressions();

}  // namespace kelo::parsers::belimed
