// The layout of each kind of record file, as both page exports build it: the
// stages in their order with their segments. Every stage but the evidence of
// training's gets the record header (date, time and its own titles) and the
// shared footer (file name, page number, logo); the process record's stages
// and the routine test's and service note's get a sub-header over the
// record's sections.
//
// The export module calls BuildRecordLayout from its SetSettings override,
// after the base bound the settings; the record must be bound before.
#pragma once

#include "export/layout/print_process.h"

namespace kelo::layout {

// The root class of a user's evidence of training file.
inline constexpr char kEvidenceOfTrainingClass[] = "{C4FF535F-3EFC-45F3-B8E8-011742553E82}";

enum class RecordLayoutKind {
  kNone,  // a class without layout, or a record without device section: no stage
  kRoutineTest,
  kServiceNote,
  kEvidenceOfTraining,
  kAuditTrail,
  kProcessRecord,
};

// What differs between the modules, and the export options that choose the
// process record's stages.
struct RecordLayoutOptions {
  LONG footer_logo_id = 203;
  // A service note has its own layout; without, it is laid out as a record.
  bool service_note_layout = true;
  bool chart = true;
  bool report = true;
  bool protocols = true;
  bool user_defined_fields = true;
  bool values = true;
  bool information = true;
};

// Adds the stages for the class of the process's record (a stage without
// data is refused by AddStage, as always) and answers which layout it was.
RecordLayoutKind BuildRecordLayout(CPrintProcess& process, const RecordLayoutOptions& options);

}  // namespace kelo::layout
