// CRenderTargetPdfFontTrueType: the PDF target with real fonts. Each of
// the four font variants (font_discovery.h) is loaded once per export, from
// the file configured for it or the one fontconfig finds, and embedded as a
// subset of what was drawn with it.
//
// Texts come in the process ANSI code page. A text whose characters all
// have a WinAnsi code is shown with the variant's simple TrueType font, one
// byte per character; any other text with its composite font, two bytes
// per character, whose ToUnicode map gives the characters back to a reader.
// Both fonts of a variant share one embedded font program.
//
// Widths are measured with the font's advance widths at the font style's
// size + 1, truncated: "AA" in a size 10 font whose "A" is 666/1000 em
// wide measures 14. A text only measured marks nothing. A font style whose
// face has no variant, or whose font cannot be loaded, draws without a font
// and measures 0; loading is tried again at the next request.
#pragma once

#include <string>

#include "export/pdf_writer/font_discovery.h"
#include "export/pdf_writer/pdf_font_file_true_type_sub_set.h"
#include "export/pdf_writer/pdf_object_dictionary_font_true_type.h"
#include "export/pdf_writer/pdf_object_dictionary_font_type0.h"
#include "export/pdf_writer/render_target_pdf.h"

namespace kelo::pdf {

class CRenderTargetPdfFontTrueType : public CRenderTargetPdf {
 public:
  LONG GetTextWidth(LPCSTR text, layout::CRenderStyles* styles) override;
  bool RegisterFont(const layout::CRenderStyleFont* font, LPCSTR text) override;
  CPdfObject* GetPdfFont(const layout::CRenderStyleFont* font) override;
  // The composite font dictionary of the font style, listed in the current
  // page's resources; null without a font.
  CPdfObject* GetPdfFontComposite(const layout::CRenderStyleFont* font);
  // The loaded font file of the font style's variant; null without one.
  CPdfFontFileTrueTypeSubSet* GetFontFile(const layout::CRenderStyleFont* font);

  // A TrueType file to use for a variant before fontconfig is asked (the
  // module's configured font files); an empty path configures none.
  void SetFontFileName(int variant, const std::string& path);

 protected:
  ShownText ShowText(const layout::CRenderStyleFont* font, LPCSTR text) override;
  LONG GetDescent(const layout::CRenderStyleFont* font) override;

 private:
  // A text as the fonts encode it.
  struct EncodedText {
    bool composite = false;
    std::string codes;            // WinAnsi codes, for the simple font
    std::u32string characters;    // for the composite font
  };
  static EncodedText Encode(LPCSTR text);
  // Marks the text in the font file; the character ids of a composite text.
  static std::vector<USHORT> Mark(CPdfFontFileTrueTypeSubSet& file, const EncodedText& text);

  struct Variant {
    std::string configured_path;
    kelo::corelib::CManagedObjectPtr<CPdfFontFileTrueTypeSubSet> file;
    kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryStreamFont> program;
    kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryFontTrueType> simple;
    kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryFontType0> composite;
  };
  Variant* VariantOf(const layout::CRenderStyleFont* font);
  CPdfObjectDictionaryStreamFont* ProgramOf(Variant& variant);

  Variant variants_[kFontVariantCount];
};

}  // namespace kelo::pdf
