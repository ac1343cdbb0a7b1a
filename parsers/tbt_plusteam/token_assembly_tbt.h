// CTokenAssemblyTbtPlusTeam: the handler of the TBT PlusTeam printout. The
// model line starts a cycle, headed by up to seven lines printed before
// it; each stage line is one sample of both sensors at its time of day;
// the signature line ends the cycle as a success, an asterisk block as a
// failure with the block's messages, each 10 s after the last line.
#pragma once

#include <deque>
#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::tbt {

class CTokenAssemblyTbtPlusTeam : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyTbtPlusTeam(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

  // The messages after the asterisks: pieces at every two blanks, each
  // wrapped into lines of at most 42 characters, joined by line feeds.
  static std::string WrapMessages(const std::string& rest);

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void OnModelLine();
  void OnAsteriskLine(const char* text, int group);
  void OnStageValue(const char* text, int group);
  // What every line ends with: kept for the next cycle's head while none
  // runs, emitted as text where asked, the ended cycle's flags cleared.
  void FinishLine(const char* text, bool emit);

  // Lines printed outside a cycle, the last seven; they head the next one.
  static constexpr std::size_t kHeadLines = 7;
  static constexpr unsigned kCycleRuns = 1;
  static constexpr unsigned kCycleEnded = 2;

  std::deque<std::string> head_;
  unsigned flags_ = 0;
  std::string messages_;
};

}  // namespace kelo::parsers::tbt
