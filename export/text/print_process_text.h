// CPrintProcessText: the print process of the text export. It uses of the
// common print process only the binding of the record and the job storage
// and the print time; it lays out no pages. Run writes the record into the
// file that property 4711 of the job storage names, in the form its
// extension chooses (compared without regard to case):
//
//   ".xml"  the record's whole storage tree as an XML storage document
//           (UTF-8), which the XML storage back end reads back;
//   ".csv"  the samples of the record's sensors, a row per sample index
//           and a column per channel, cells in double quotes separated by
//           ";", in the ANSI code page without a byte-order mark;
//   ".txt"  the device's report as it came in (newest line last), in the
//           ANSI code page without a byte-order mark.
//
// Every file is written in text mode (CR LF line ends) through a temporary
// file that replaces the target only once it is complete (COutputFile).
//
// Outside input is kept in its place: texts from the record are escaped so
// that the XML stays well-formed whatever they hold; CSV cells double their
// quotes and a text cell that a spreadsheet would take for a formula is
// defused; a sensor's class id creates only a registered in-process channel.
//
// Embedded in and owned by its export object; runs on the caller's thread.
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/layout/print_process.h"
#include "export/text/settings.h"
#include "platform/com/com_ptr.h"
#include "platform/contracts/security_interfaces.h"

namespace kelo::text_export {

class COutputFile;

// What Run did.
enum class TextRunResult {
  kWritten,         // the file is complete at the target
  kNothingToWrite,  // no job storage, no path, or an extension of no writer: no file made
  kFailed,          // the file could not be made or written: the target is as it was
};

// The string of the CSV time column's caption in the module's texts.
inline constexpr UINT kTimeColumnCaption = 1010;

class CPrintProcessText : public kelo::layout::CPrintProcess {
 public:
  CPrintProcessText() = default;
  ~CPrintProcessText() override = default;

  // The base binding; when it bound a storage, the settings are read from
  // it (their absence is no failure).
  bool SetSettings(IUnknown* object) override;
  // Runs the calls that other threads hand the GUI thread, when called on
  // it: a long CSV export keeps the user interface alive.
  void Idle() override;
  CString GetCaption(kelo::layout::PrintCaption kind) override { return CString(); }
  // Keeps the object's ISecuritySession (none for null or another object);
  // always true. The text export neither signs nor hashes.
  bool SetSecuritySession(IUnknown* object);

  TextRunResult Run();

  // A string as itself; anything else as a double in the neutral English
  // form (a decimal point, 15 significant digits, dates as OLE date
  // numbers); empty when it does not convert.
  static CString VariantToText(const VARIANT& value);

 private:
  bool WriteXml(COutputFile& file);
  bool WriteXmlStorage(const kelo::corelib::CKeloStorage& storage, COutputFile& file);
  bool WriteXmlProperty(const kelo::corelib::CKeloProperty& property, COutputFile& file);
  bool WriteXmlStreams(const kelo::corelib::CKeloStorage& storage, COutputFile& file);
  bool WriteCsv(COutputFile& file);
  bool WriteText(COutputFile& file);
  // The record when the bound storage is one, else an empty storage.
  kelo::corelib::CKeloStorage GetRecordStorage() const;

  CSettings settings_;
  CComPtr<kelo::security::ISecuritySession> session_;
};

// An ANSI text as the value of an XML attribute: the XML escapes, then
// UTF-8; a tab as a reference and every other C0 control character, which
// XML 1.0 cannot carry at all, as U+FFFD. The export's file is for other
// programs' XML readers, which refuse a control byte; the record's own XML
// documents keep theirs, so this stays apart from the shared escaper.
std::string EscapeXmlText(const CString& ansi);
// An ANSI text as one CSV cell: in double quotes, inner quotes doubled, and
// a leading "=", "+", "-" or "@" of a text that is no number defused by an
// apostrophe in front.
std::string CsvCell(const CString& ansi);

}  // namespace kelo::text_export
