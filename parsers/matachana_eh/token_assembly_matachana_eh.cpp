/*
 * Sorts each incoming line by the word it begins with, then either opens a section reader or
 * passes the line to the one in current_. The section readers are shared handles: current_ and a
 * longer-lived member can hold the same reader, so a new section replaces current_ while the other
 * handle keeps the earlier reader for EndFile.
 */
#include "parsers/matachana_eh/token_assembly_matachana_eh.h"

#include <cstring>
#include <iterator>

#include "platform/text/code_page.h"

namespace kelo::parsers::matachana {

namespace {

// The first six enumerators double as indices into kHeaders, because HeaderOf returns its loop
// index: "TIME;" at position 5 comes back as kTime. Both lists must change together; the last two
// have no row in the table.
enum Header : int { kEvent, kLoadCodes, kEmpty, kProgram, kEndFile, kTime, kNoHeader, kTransportHead };

// Tested in this order.
constexpr const char* kHeaders[] = {"EVENT;", "LOAD CODES;", "EMPTY;", "PRGNUM;", "END_FILE;", "TIME;"};

// What the file transport writes ahead of each file, as it writes it.
constexpr char kTransportHeadWord[] = "KeloFile:";

int HeaderOf(const char* text, unsigned length) {
  constexpr std::size_t kHeadLength = sizeof(kTransportHeadWord) - 1;
  // Compared byte for byte, unlike the table below, so "KELOFILE:" is no head line. The length
  // test keeps memcmp inside the line.
  if (length >= kHeadLength && std::memcmp(text, kTransportHeadWord, kHeadLength) == 0) return kTransportHead;
  for (int i = 0; i < static_cast<int>(std::size(kHeaders)); ++i) {
    const std::size_t word = std::strlen(kHeaders[i]);
    if (length < word) continue;
    bool same = true;
    for (std::size_t k = 0; k < word && same; ++k) same = kelo::text::ToUpperAnsi(text[k]) == kHeaders[i][k];
    if (same) return i;
  }
  return kNoHeader;
}

}  // namespace

void CTokenAssemblyMatachanaEh::EndFile() {
  if (load_codes_) load_codes_->Finish();
  load_codes_.Reset();
  if (events_) events_->Finish();
  // The result before whatever ends the cycle.
  const bool started = static_cast<bool>(program_);
  if (program_) program_->Finish();
  program_.Reset();
  if (current_) current_->Finish();
  current_.Reset();
  if (records_) {
    records_->Finish();
  } else if (started) {
    // Relies on the flag taken before program_ was reset; a file with neither a program nor a
    // records section emits nothing here.
    Data().EmitBool(tvkRunning, false);
  }
  records_.Reset();
}

bool CTokenAssemblyMatachanaEh::OnLine(const char* text, unsigned length) {
  if (text == nullptr || length == 0 || !readers_) return false;
  switch (HeaderOf(text, length)) {
    case kEvent:
      events_ = readers_->MakeEvents(Data(), text, length);
      current_ = events_;
      return true;
    case kLoadCodes:
      load_codes_ = readers_->MakeLoadCodes(Data(), text, length);
      current_ = load_codes_;
      return true;
    case kEmpty: current_.Reset(); return true;
    case kProgram:
      // Has to come before the new reader is stored, since EndFile resets both current_ and
      // program_ and would drop it.
      if (program_) EndFile();
      current_ = readers_->MakeProgramInformation(Data(), text, length);
      program_ = current_;
      return true;
    case kEndFile: EndFile(); return true;
    case kTransportHead: EndFile(); return true;
    case kTime:
      current_ = readers_->MakeRecords(Data(), text, length, std::move(events_));
      records_ = current_;
      events_.Reset();
      return true;
    default:
      if (current_) current_->ReadLine(text, length);
      return true;
  }
}

}  // namespace kelo::parsers::matachana
