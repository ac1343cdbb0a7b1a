// The two documents a granted release hands on: the result that goes back
// to the program that started the dialog (a ReleaseJob, one element a
// line), and the label job served to the label program (one line). Both
// are built from plain values, so that what the window shows and what the
// documents say can be checked apart from the window. Every text value
// passes the controller's one escaping; numbers are written in decimal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::release {

// Positions of the two release choices.
inline constexpr int kEvaluationPassed = 1;
inline constexpr int kReleaseYes = 1;
inline constexpr int kReleaseNo = 2;

// One item of the load list, in tree order.
struct ReleaseItem {
  long instrument_id = 0;
  long have_parent = 0;
  std::string name;    // "InstrName"
  std::string serial;  // "InstrSerial"
  long durability = 0;
  long active_process = 0;  // as stored, before this release
  long max_process = 0;
  long is_template = 0;
  long counter_id = 0;
  long auto_label = 0;
  long label_count = 0;
  std::string text;           // the list's first column
  std::string serial_column;  // the list's second column
  bool top_level = false;
};

// The job's values by their keys, and what the user chose.
struct ReleaseData {
  std::string proc_id;         // "ProcID"
  std::string data_file;       // "ProcDatafile"
  std::string dev_kelo_id;     // "DevKeloID"
  std::string device_name;     // "D4"
  std::string manufacturer;    // "D10"
  std::string device_cycle;    // "D12"
  std::string process_start;   // "4"
  std::string process_end;     // "5"
  std::string batch;           // "8"
  std::string program;         // "9"
  int evaluation = 0;
  int product_release = 0;
  std::string user;
  long device_class = 0;
  // The load this dialog took and marked; 0 when it took none.
  long marked_load_id = 0;
  // "%Y-%m-%d %H:%M:%S", the moment of the release; both documents use it.
  std::string released_at;
  bool load_lists = false;
  std::vector<ReleaseItem> items;
};

// The record's PDF beside it as the main program files it: the last folder
// named "Vsf" becomes "Pdf" and an extension ".vsf" becomes ".pdf", each
// letter keeping its case; the rest of the path stays as it is.
std::string ProcPdfFile(std::string_view record_path);

// 1 when the product is not released, else 3 for the devices of classes
// 1, 2 and 6 and 2 for every other.
int ActionState(long device_class, int product_release);

std::string BuildReleaseResult(const ReleaseData& data);

struct LabelJob {
  std::string text;
  std::size_t label_count = 0;
};
// One Label per top-level item that labels itself and asks for at least
// one label. Its bar code is the digit text the label program encodes:
// kind T over ProcID, InstrID and CounterID for a template, else kind C
// over ProcID and InstrID; empty when a number is too large for the kind.
LabelJob BuildLabelJob(const ReleaseData& data);

}  // namespace kelo::release
