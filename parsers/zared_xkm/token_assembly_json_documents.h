// CTokenAssemblyJsonDocuments: the base of the Zared assemblies that read
// a stream of JSON blocks, one document each. The items of a document (its
// containers opening and closing, its values) are kept until the document
// closes and only then applied, so that a block cut short (the protocol
// closes an abandoned answer with "}") and followed by the next block
// loses its own values and nothing else. A subclass applies the items,
// forgets its reading of a document, and may take items at once where a
// block is too long to wait for its end.
//
// Bounds: a text value longer than kMaxTextBytes and the items of one
// document beyond kMaxDocumentItems are dropped, each kind reported once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "parsers/json/token_assembly_json_stream.h"
#include "parsers/zared_xkm/block_openings.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm {

inline constexpr std::size_t kMaxMapEntries = 1024;
inline constexpr std::size_t kMaxKeyPathBytes = 256;
inline constexpr std::size_t kMaxTextBytes = 4096;
inline constexpr std::size_t kMaxDocumentItems = 262144;

class CTokenAssemblyJsonDocuments : public json::CTokenAssemblyJsonStream {
 public:
  // The log lines begin with `log_prefix` ("Zared XKM: ").
  CTokenAssemblyJsonDocuments(CComParser* parser, const char* log_prefix);

  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  bool OnOpen(const json::CJsonValue& value) final;
  bool OnValue(const json::CJsonValue& value) final;
  bool OnClose(const json::CJsonValue& value) final;

  // The items kept of the open document, for the tests and fuzz targets.
  std::size_t StagedItems() const { return staged_.size(); }

 protected:
  enum class Item { kOpen, kValue, kClose };
  struct Staged {
    Item item;
    json::JsonType type;
    std::string name;
    CComVariant value;
  };
  enum Cap : unsigned { kCapEntries = 1, kCapKeyPath = 2, kCapText = 4, kCapItems = 8 };

  // An item of the open document: kept until the document closes.
  virtual void Stage(Staged item);
  virtual void Apply(const Staged& item) = 0;
  // The document closed or was given up: the subclass forgets what it
  // read of it (and calls this).
  virtual void ForgetDocument();
  // A block opened inside the unfinished document, which is given up.
  virtual void AbandonDocument();
  void ReportCap(Cap cap, const std::string& text);

  std::vector<Staged> staged_;
  bool document_open_ = false;

 private:
  std::string log_prefix_;
  unsigned reported_caps_ = 0;
  CBlockOpenings openings_;
};

}  // namespace kelo::parsers::zared_xkm
