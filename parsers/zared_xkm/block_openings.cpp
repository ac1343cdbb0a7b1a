/*
 * Passes a byte stream on to the reader while matching block openings beside it. Read holds bytes
 * back and hands them over through Feed at a brace, at a completed opening and at the end of the
 * buffer. The match state lives in the object, so an opening split over two buffers is still
 * found.
 */
#include "parsers/zared_xkm/block_openings.h"

#include <string_view>

namespace kelo::parsers::zared_xkm {
namespace {

// How every block the protocols write begins.
constexpr std::string_view kBlockOpening = "{\"Kelo";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void CBlockOpenings::Feed(json::JsonStreamingParser& reader, const char* data, std::size_t length) {
  std::string_view bytes(data, length);
  while (!bytes.empty()) {
    bytes.remove_prefix(reader.Parse(bytes));
    if (reader.GetState() == json::JsonStreamingParser::State::kDone) reader.Reset();
  }
}

void CBlockOpenings::Read(json::JsonStreamingParser& reader, const char* data, std::size_t length,
                          const bool& document_open, const std::function<void()>& abandon) {
  std::size_t fed = 0;
  for (std::size_t at = 0; at < length; ++at) {
    const char c = data[at];
    if (c == kBlockOpening[0]) {
      // Whether a document was open before this brace needs the reader up
      // to here.
      Feed(reader, data + fed, at - fed);
      fed = at;
      matched_ = 1;
      inside_document_ = document_open;
      continue;
    }
    if (matched_ == 0 || (matched_ == 1 && IsBlank(c))) continue;
    if (c != kBlockOpening[matched_]) {
      matched_ = 0;
      continue;
    }
    if (++matched_ < kBlockOpening.size()) continue;
    matched_ = 0;
    if (!inside_document_) continue;
    abandon();
    // Part of a split opening may already have gone to the old document, so the reset reader gets
    // the opening whole from the constant and the buffer resumes behind it.
    Feed(reader, kBlockOpening.data(), kBlockOpening.size());
    fed = at + 1;
  }
  Feed(reader, data + fed, length - fed);
}

}  // namespace kelo::parsers::zared_xkm
