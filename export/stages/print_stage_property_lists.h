// The properties stages of a printout, each over one set of the record's
// properties: the routine test of a routine-test file, the user-defined
// fields of a process record and the note of a service-note file.
#pragma once

#include "export/stages/print_stage_properties.h"

namespace kelo::layout {

// A line feed within a value stays inside its line.
class CPrintStageRoutineTest : public CPrintStageProperties {
 public:
  using CPrintStageProperties::CPrintStageProperties;

 protected:
  void CollectProperties(CPrintProcess* process) override;
  CString SplitLine(CString& text) override;
};

// A line feed within the first 80 characters ends a line.
class CPrintStageUserDefinedFields : public CPrintStageProperties {
 public:
  using CPrintStageProperties::CPrintStageProperties;

 protected:
  void CollectProperties(CPrintProcess* process) override;
  CString SplitLine(CString& text) override;
};

class CPrintStageServiceNote : public CPrintStageProperties {
 public:
  using CPrintStageProperties::CPrintStageProperties;

 protected:
  void CollectProperties(CPrintProcess* process) override;
  CString SplitLine(CString& text) override;
};

}  // namespace kelo::layout
