// CTokenAssemblyZared868x: the token assembly of the Zared families whose
// web interface answers in the 868x design (868x, 7111). The protocol hands
// every answer as two JSON documents, {"KeloData<Resource>Headers":{...}}
// and {"KeloData<Resource>Content":<body>}, in any pieces. Each document's
// values go, under their key paths ("KeloDataCycleContent|Program|Text";
// array elements named by position), into the value map of its block,
// which replaces the block's earlier map; then the reporter is told that
// the block has been read.
//
// A document takes effect only when it closes: one cut short and followed
// by the next block (recognised by its opening {"KeloData, blanks allowed
// after the brace) is dropped whole with a log line, so a truncated answer
// never gives part of a cycle.
//
// Bounds (whatever the device sends): the values of a document, the length
// of a key path and the bytes of a text value are capped; what goes beyond
// is dropped and reported once per kind. Only the family's known blocks are
// kept, so the maps are bounded too.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/json/token_assembly_json_stream.h"
#include "parsers/value_maps/values_map.h"
#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm {

class CReporterZared868x;

inline constexpr std::size_t kMax868xDocumentValues = 32768;
inline constexpr std::size_t kMax868xKeyPathBytes = 256;
inline constexpr std::size_t kMax868xTextBytes = 4096;

// The block names a family of the 868x design reads.
std::span<const char* const> Zared868xBlocks();

class CTokenAssemblyZared868x : public json::CTokenAssemblyJsonStream {
 public:
  // The rules are the family's; parser may be null (no device store: no
  // device information or protocol parameters are written).
  CTokenAssemblyZared868x(CComParser* parser, std::unique_ptr<const CFamilyRulesZared868x> rules);
  ~CTokenAssemblyZared868x() override;

  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;

  bool OnOpen(const json::CJsonValue& value) override;
  bool OnValue(const json::CJsonValue& value) override;
  bool OnClose(const json::CJsonValue& value) override;

  // The last map read of the block; null before its first.
  const CValuesMap* Map(const std::string& block) const;
  const CFamilyRulesZared868x& Rules() const { return *rules_; }
  // What the reading holds, for the tests and the fuzz target's bounds.
  std::size_t StagedValues() const { return staged_.size(); }
  std::size_t MapCount() const { return maps_.size(); }
  const CReporterZared868x& Reporter() const { return *reporter_; }

 private:
  // One open container of the document.
  struct Level {
    bool array;
    unsigned long elements;
    std::size_t path_before;  // the length of the key path before it
  };
  enum Cap : unsigned { kCapValues = 1, kCapKeyPath = 2, kCapText = 4 };

  void Feed(const char* data, std::size_t length);
  void AbandonDocument();
  void ForgetDocument();
  void CloseDocument();
  void ReportCap(Cap cap, const char* text);

  std::unique_ptr<const CFamilyRulesZared868x> rules_;
  std::unique_ptr<CReporterZared868x> reporter_;
  std::map<std::string, kelo::corelib::CManagedObjectPtr<CValuesMap>> maps_;

  // The document being read: its values until it closes.
  bool document_open_ = false;
  std::vector<std::pair<std::string, CComVariant>> staged_;
  std::vector<Level> levels_;
  std::string path_;
  // The document's block name, empty until its first member opens.
  std::string block_;
  // How much of a block's opening the input has matched (0: none, 1: the
  // brace and blanks), and whether a document was open before its brace.
  std::size_t marker_matched_ = 0;
  bool marker_inside_document_ = false;
  unsigned reported_caps_ = 0;
};

}  // namespace kelo::parsers::zared_xkm
