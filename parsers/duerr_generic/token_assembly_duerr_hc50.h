// CTokenAssemblyDuerrHc50: the tokens of a Dürr HC50 steriliser from the
// replies its web-interface protocol hands on, each wrapped in an object
// whose one member names the request (a section): the device information,
// the status, the report and the report's PDF.
//
// A status with a batch number other than the last one starts a record
// (ending one that runs): date and time, device id, cycle counter and
// program. Every status with temperature, pressure and running time gives
// a sample with the stage of its phase. A report gives the result text;
// the PDF, Base64 inside its reply, gives the record's text lines, and once
// it is whole the record ends, succeeded when the report's end result was
// "OK". Values are addressed by their key path below the section
// ("KeloDataStatus|object|lot").
//
// A reply acts only when it arrives whole and well formed (the object
// assembly's rule): a broken status starts no record.
//
// The device information and the last batch number live as long as the
// object; the status and report values as long as their reply.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/duerr_generic/token_assembly_json.h"
#include "parsers/pdf_text/parse_data_pdf.h"

namespace kelo::parsers::duerr {

// Temperature and pressure of the chamber.
inline constexpr const char* kHc50Temperature = "{14581A10-4499-4A67-B596-0C1F650E0BF3}";
inline constexpr const char* kHc50Pressure = "{14581A11-4499-4A67-B596-0C1F650E0BF3}";

class CTokenAssemblyDuerrHc50 : public CTokenAssemblyJson {
 public:
  explicit CTokenAssemblyDuerrHc50(CComParser* parser = nullptr);

  void OnOpen(const json::JsonNode& node) override;
  void OnValue(const json::JsonNode& node) override;
  void OnClose(const json::JsonNode& node) override;

  // The record's texts of a program name and a phase number.
  static std::string ProgramText(const std::string& name);
  static std::string StageText(long phase);

 private:
  enum Section : int { kNone = 0, kDeviceInfo = 1, kAlarms, kReport, kReportList, kStatus, kReportPdf };
  using Values = std::map<std::string, std::string>;

  static Section SectionOf(const json::JsonNode& node);
  std::string Key(const char* name) const;
  static const std::string* Find(const Values& values, const std::string& key);
  void EndReport();
  void CheckBatch();
  void TakeSample();
  void EndPdf();
  void StartRecord(const std::string& lot);

  // The names of the containers open inside the section, the section's
  // first; empty names (array elements) count no level.
  std::vector<std::string> path_;
  bool in_section_ = false;
  Values device_info_;
  Values status_;
  Values report_;
  // The batch number of the last record started.
  std::string last_lot_;
  // Of the running record: the report's end result.
  std::string end_result_;
  bool record_has_program_ = false;
  kelo::corelib::CManagedObjectPtr<CParseDataPdf> pdf_;
};

}  // namespace kelo::parsers::duerr
