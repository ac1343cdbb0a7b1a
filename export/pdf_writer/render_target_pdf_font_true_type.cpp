/*
 * Chooses, loads and encodes the fonts for text drawn on PDF pages. A font style leads to one of
 * the entries in variants_, whose file, font program and dictionaries are created on first use and
 * then kept for later pages. GetFontFile comes first on each path, because the other steps need
 * the loaded file. Drawing encodes the text, selects the simple or composite font and marks the
 * characters for the subset; measuring uses the same encoding but leaves the marks alone.
 */
#include "export/pdf_writer/render_target_pdf_font_true_type.h"

#include "export/layout/render_styles.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_string_hexadecimal.h"
#include "export/pdf_writer/win_ansi_encoding.h"
#include "platform/text/code_page.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using layout::CRenderStyleFont;

// The characters of UTF-16 text; a lone surrogate stays as it is.
std::u32string Characters(const std::u16string& text) {
  std::u32string characters;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Each half of the pair carries ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200, which
      // is U+1F600.
      characters += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      characters += static_cast<char32_t>(unit);
    }
  }
  return characters;
}

}  // namespace

CRenderTargetPdfFontTrueType::EncodedText CRenderTargetPdfFontTrueType::Encode(LPCSTR text) {
  EncodedText encoded;
  encoded.characters = Characters(text::ToUtf16(text, CP_ACP));
  for (const char32_t character : encoded.characters) {
    const std::optional<BYTE> code = UnicodeToWinAnsi(character);
    // One character without a WinAnsi code switches the whole text to the composite font, so a
    // text never mixes the two encodings. The codes collected so far are dropped, while characters
    // already holds the full text.
    if (!code) {
      encoded.composite = true;
      encoded.codes.clear();
      return encoded;
    }
    encoded.codes += static_cast<char>(*code);
  }
  return encoded;
}

std::vector<USHORT> CRenderTargetPdfFontTrueType::Mark(CPdfFontFileTrueTypeSubSet& file, const EncodedText& text) {
  // Only the composite branch returns ids, which ShowText writes as the string; for a simple text
  // the codes themselves are the string and the result is empty.
  if (text.composite) return file.MarkUsedCharacters(text.characters);
  file.MarkUsed(text.codes.c_str());
  return {};
}

void CRenderTargetPdfFontTrueType::SetFontFileName(int variant, const std::string& path) {
  if (variant >= 0 && variant < kFontVariantCount) variants_[variant].configured_path = path;
}

CRenderTargetPdfFontTrueType::Variant* CRenderTargetPdfFontTrueType::VariantOf(const CRenderStyleFont* font) {
  if (font == nullptr) return nullptr;
  const std::optional<int> number = FontVariantOf(font->GetFaceName().str(), font->GetFlags());
  return number ? &variants_[*number] : nullptr;
}

CPdfFontFileTrueTypeSubSet* CRenderTargetPdfFontTrueType::GetFontFile(const CRenderStyleFont* font) {
  Variant* variant = VariantOf(font);
  if (variant == nullptr) return nullptr;
  // Once a file has loaded it stays for the life of the target, so a path configured later for
  // this variant has no effect.
  if (variant->file) return variant->file;
  std::vector<std::string> paths;
  if (!variant->configured_path.empty()) paths.push_back(variant->configured_path);
  // The distance from the start of the array gives back the variant's number. The configured path
  // was added before these, so it is tried first, and a file that does not load gives way to the
  // next.
  for (std::string& path : FindFontFiles(static_cast<int>(variant - variants_))) paths.push_back(std::move(path));
  for (const std::string& path : paths) {
    CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> file = MakeManaged<CPdfFontFileTrueTypeSubSet>();
    if (file->Load(ReadFontFile(path))) {
      variant->file = file;
      return variant->file;
    }
  }
  return nullptr;
}

CPdfObjectDictionaryStreamFont* CRenderTargetPdfFontTrueType::ProgramOf(Variant& variant) {
  // Created once and handed to both dictionaries, so that they refer to the same program. The
  // variant's file must be loaded by then.
  if (!variant.program) variant.program = MakeManaged<CPdfObjectDictionaryStreamFont>(variant.file, MakeManaged<CPdfObjectFilterFlate>());
  return variant.program;
}

CPdfObject* CRenderTargetPdfFontTrueType::GetPdfFont(const CRenderStyleFont* font) {
  // This call does more than test: it fills variant.file, and its success means that VariantOf
  // below does not return null.
  if (GetFontFile(font) == nullptr) return nullptr;
  Variant& variant = *VariantOf(font);
  if (!variant.simple) variant.simple = MakeManaged<CPdfObjectDictionaryFontTrueType>(variant.file, ProgramOf(variant));
  // Done on each request and not only on creation, because the dictionary outlives the page and a
  // new page has to list it too.
  if (GetPage() != nullptr) GetPage()->AddFont(variant.simple);
  return variant.simple;
}

CPdfObject* CRenderTargetPdfFontTrueType::GetPdfFontComposite(const CRenderStyleFont* font) {
  if (GetFontFile(font) == nullptr) return nullptr;
  Variant& variant = *VariantOf(font);
  if (!variant.composite) variant.composite = MakeManaged<CPdfObjectDictionaryFontType0>(variant.file, ProgramOf(variant));
  if (GetPage() != nullptr) GetPage()->AddFont(variant.composite);
  return variant.composite;
}

bool CRenderTargetPdfFontTrueType::RegisterFont(const CRenderStyleFont* font, LPCSTR text) {
  CPdfFontFileTrueTypeSubSet* file = GetFontFile(font);
  if (file == nullptr || text == nullptr) return false;
  // The ids are not needed here. ShowText does not come through this method; it calls Mark itself,
  // as it has to write them.
  Mark(*file, Encode(text));
  return true;
}

CRenderTargetPdf::ShownText CRenderTargetPdfFontTrueType::ShowText(const CRenderStyleFont* font, LPCSTR text) {
  CPdfFontFileTrueTypeSubSet* file = GetFontFile(font);
  // The null style keeps the base method from looking for a font again; the text is then passed on
  // in its original bytes.
  if (file == nullptr) return CRenderTargetPdf::ShowText(nullptr, text);
  const EncodedText encoded = Encode(text);
  ShownText shown;
  shown.font = encoded.composite ? GetPdfFontComposite(font) : GetPdfFont(font);
  const std::vector<USHORT> ids = Mark(*file, encoded);
  if (!encoded.composite) {
    shown.text = MakeManaged<CPdfObjectString>(encoded.codes, true);
    return shown;
  }
  std::vector<BYTE> bytes;
  // Two-byte codes are written high byte first, so the id 0x0123 becomes 01 23.
  for (const USHORT id : ids) {
    bytes.push_back(static_cast<BYTE>(id >> 8));
    bytes.push_back(static_cast<BYTE>(id));
  }
  shown.text = MakeManaged<CPdfObjectStringHexadecimalFromBinary>(bytes.data(), bytes.size());
  return shown;
}

LONG CRenderTargetPdfFontTrueType::GetTextWidth(LPCSTR text, layout::CRenderStyles* styles) {
  const CRenderStyleFont* font = layout::FontOf(styles);
  if (text == nullptr || font == nullptr) return 0;
  CPdfFontFileTrueTypeSubSet* file = GetFontFile(font);
  if (file == nullptr) return 0;
  const double scale = font->GetSize() + 1;
  const EncodedText encoded = Encode(text);
  // The widths are summed as fractions and cut once at the end. Four characters of 666/1000 em at
  // size 10 measure 29.3 and give 29; cutting each 7.326 to 7 would give 28.
  double width = 0;
  if (encoded.composite) {
    // A character without a glyph is drawn as glyph 0.
    for (const char32_t character : encoded.characters) {
      width += file->GetGlyphWidth(file->FindGlyphOfCharacter(character).value_or(0)) * scale / 1000;
    }
  } else {
    for (const char code : encoded.codes) width += file->GetCharWidth(static_cast<BYTE>(code)) * scale / 1000;
  }
  return static_cast<LONG>(width);
}

LONG CRenderTargetPdfFontTrueType::GetDescent(const CRenderStyleFont* font) {
  CPdfFontFileTrueTypeSubSet* file = GetFontFile(font);
  if (file == nullptr) return 0;
  // The font file stores the descender as a negative number when it lies below the baseline; zero
  // or a positive value means there is nothing to reserve.
  const LONG descender = -static_cast<LONG>(file->GetHhea().descender);
  if (descender <= 0) return 0;
  // Rounded up, so that no descender reaches out of the line.
  const LONG units = file->GetHead().units_per_em;
  // A descender of 434 in an em of 2048 units at size 10 is about 2.1, and (4340 + 2047) / 2048
  // gives 3. The product is formed in 64 bits so that it cannot overflow.
  return static_cast<LONG>((static_cast<LONGLONG>(descender) * font->GetSize() + units - 1) / units);
}

}  // namespace kelo::pdf
