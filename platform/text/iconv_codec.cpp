// Code pages other than 1252, 850 and UTF-8 go through glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/base/mutex.h"
#include "platform/text/codecs.h"

namespace kelo::text::detail {
namespace {

// Names the pages whose iconv name is not simply "CP" and the number. The ISO range is computed:
// 28605 - 28590 gives "ISO-8859-15". An unknown number still gets a name, and iconv_open then
// decides whether it exists.
std::string IconvName(UINT codePage) {
  switch (codePage) {
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 10000: return "MACINTOSH";
    case 20932:
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65000: return "UTF-7";
    default: break;
  }
  if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
  return "CP" + std::to_string(codePage);
}

// Closes the descriptor whatever way the conversion ends.
class Converter {
 public:
  // Takes the target first, in iconv_open's own order; swapping the two would convert the wrong
  // way. Callers must test ok() before using get().
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// The byte order is named so that iconv writes no byte order mark. BytesToWide, the packing in
// EncodeIconv and the replacement bytes in DecodeIconv all rely on low byte first.
constexpr const char* kWide = "UTF-16LE";

// Runs the converter over `in`; at each unconvertible unit calls `onBad`,
// which appends its replacement and answers how many input bytes to skip
// (0 to give up).
template <typename OnBad>
bool Run(Converter& conv, const char* in, std::size_t inLeft, std::string& out, OnBad onBad) {
  // Output is gathered in pieces of this size, so its total length need not be known beforehand.
  char buffer[1024];
  char* src = const_cast<char*>(in);
  while (true) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // With no input left the null source makes iconv reset its state instead of converting, which
    // also covers an empty text.
    std::size_t rc = iconv(conv.get(), inLeft ? &src : nullptr, inLeft ? &inLeft : nullptr, &dst, &dstLeft);
    // Saved at once, since the append below may allocate and change errno.
    int err = errno;
    // Appended even after an error: iconv may have converted a good stretch before it stopped, and
    // that must precede any replacement.
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // Other values are not errors; they count characters converted in a non-reversible way.
    if (rc != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) {
        // Flush any shift state of a stateful page.
        dst = buffer;
        dstLeft = sizeof buffer;
        iconv(conv.get(), nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
      }
      continue;
    }
    // The buffer was full. iconv has already advanced src and inLeft, so the next round resumes
    // where it stopped.
    if (err == E2BIG) continue;
    // EILSEQ marks an invalid or unconvertible sequence, EINVAL one cut off at the end of the
    // input. Both go to onBad, while other errors end the conversion.
    if (err != EILSEQ && err != EINVAL) return false;
    std::size_t skip = onBad(src, inLeft, out);
    // A skip beyond the input would wrap the unsigned inLeft, so it counts as giving up.
    if (skip == 0 || skip > inLeft) return false;
    src += skip;
    inLeft -= skip;
    if (inLeft == 0) return true;
  }
}

// Joins low and high byte: AC 20 becomes U+20AC.
std::u16string BytesToWide(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

}  // namespace

// Remembers refusals as well as successes, so iconv_open runs once for each page asked about. The
// lock is held during that first opening, and other callers wait for it.
bool IconvKnows(UINT codePage) {
  static kelo::Mutex mutex;
  static std::unordered_map<UINT, bool> known KELO_GUARDED_BY(mutex);
  kelo::MutexLock lock(mutex);
  auto it = known.find(codePage);
  if (it != known.end()) return it->second;
  Converter conv(kWide, IconvName(codePage));
  return known[codePage] = conv.ok();
}

std::optional<std::u16string> DecodeIconv(UINT codePage, std::string_view bytes, bool strict) {
  Converter conv(kWide, IconvName(codePage));
  if (!conv.ok()) return std::nullopt;
  std::string wide;
  bool ok = Run(conv, bytes.data(), bytes.size(), wide, [&](const char*, std::size_t, std::string& out) -> std::size_t {
    // Zero makes Run give up, which turns into the empty optional below.
    if (strict) return 0;
    out.append("\xFD\xFF", 2);  // U+FFFD, little-endian
    // Skips a single byte, so decoding is tried again at the very next one and a valid character
    // there is kept.
    return 1;
  });
  if (!ok) return std::nullopt;
  return BytesToWide(wide);
}

std::optional<std::string> EncodeIconv(UINT codePage, std::u16string_view text,
                                       std::string_view replacement, bool* usedDefault) {
  Converter conv(IconvName(codePage), kWide);
  if (!conv.ok()) return std::nullopt;
  std::string in(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    in[2 * i] = static_cast<char>(text[i] & 0xFF);
    in[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  std::string out;
  bool ok = Run(conv, in.data(), in.size(), out, [&](const char* at, std::size_t left, std::string& o) -> std::size_t {
    if (usedDefault) *usedDefault = true;
    // Goes into the output without conversion, so it must already be in the target page's bytes.
    o.append(replacement);
    // A whole surrogate pair is one character the page lacks.
    unsigned unit = static_cast<unsigned char>(at[0]) | (static_cast<unsigned char>(at[1]) << 8);
    // A high surrogate at the very end has just 2 bytes left; skipping 4 there would make Run fail
    // the whole text.
    bool pair = unit >= 0xD800 && unit <= 0xDBFF && left >= 4;
    return pair ? 4 : 2;
  });
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace kelo::text::detail
