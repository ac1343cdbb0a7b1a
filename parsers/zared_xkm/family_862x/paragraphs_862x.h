// The paragraphs of an 862x cycle report. Each reads the values it needs
// by key code from the assembly's value maps, writes rows into the report's
// table and queues its tokens; the cycle paragraphs remove what they read
// from the cycle's map, so that what is left is listed as unknown values.
// All paragraphs of one report share one table; none outlives the call
// that made it.
#pragma once

#include <string>

#include "parsers/zared_report/paragraph.h"
#include "parsers/zared_xkm/family_862x/report_table_862x.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm::family_862x {

class CTokenAssemblyZared862x;

class CParagraph862x : public zared_report::CParagraphContent {
 public:
  CParagraph862x(CTokenAssemblyZared862x* assembly, kelo::corelib::CManagedObjectPtr<CReportTable862x> table);
  // Tokens queued, or rows in the table.
  bool HasContent() const override;

 protected:
  // The value under the code's key path in the map of the data set `map`.
  CComVariant Read(long map, long code, long first = -1, long second = -1, long third = -1) const;
  void Consume(long map, long code, long first = -1, long second = -1, long third = -1) const;
  CTokenAssemblyZared862x* Assembly() const { return assembly_; }
  CReportTable862x& Table() const { return *table_; }
  const kelo::corelib::CManagedObjectPtr<CReportTable862x>& SharedTable() const { return table_; }

 private:
  CTokenAssemblyZared862x* assembly_;
  kelo::corelib::CManagedObjectPtr<CReportTable862x> table_;
};

// The cycle's entry in the list of recent cycles: its start, end, run time
// and result.
class CParagraph862xSpupros final : public CParagraph862x {
 public:
  using CParagraph862x::CParagraph862x;
  void Run() override;
  // Whether the entry gave the cycle a start of the device's.
  bool GaveStart() const { return gave_start_; }

 private:
  void WriteEntry(long position);
  std::string cycle_;
  bool gave_start_ = false;
};

// The device's identity.
class CParagraph862xIdent final : public CParagraph862x {
 public:
  using CParagraph862x::CParagraph862x;
  void Run() override;
};

// The cycle: its header, its program blocks, and what no rule read.
class CParagraph862xCycle final : public CParagraph862x {
 public:
  using CParagraph862x::CParagraph862x;
  void Run() override;

 private:
  void ListUnknownValues();
};

class CParagraph862xCycleHeader final : public CParagraph862x {
 public:
  using CParagraph862x::CParagraph862x;
  void Run() override;

 private:
  // Warnings and errors: each text split at "/", one row per part.
  void WriteMessages(long code, unsigned heading);
};

class CParagraph862xCycleBlocks final : public CParagraph862x {
 public:
  using CParagraph862x::CParagraph862x;
  void Run() override;

 private:
  bool WriteBlock(long block);
  void WriteDrying(long block);
  void WriteDosages(long block);
  // Whether the element was there.
  bool WriteDosage(long block, long phase, long element);
  void WriteAheadHolding(long block);
  void WriteConductivity(long block);
  void WriteSprayArms(long block);
  // The row of a code, which is then consumed.
  void Row(long block, long code, unsigned label, unsigned flags, long second = -1);
  void WriteDiffers(const char* what, const std::string& current, const std::string& required);
};

// A text of the string table with its "%lu" filled with the number.
std::string TextWithNumber(unsigned id, long number);
// Without blanks, tabs and line ends at both ends.
std::string Trimmed(const std::string& text);

}  // namespace kelo::parsers::zared_xkm::family_862x
