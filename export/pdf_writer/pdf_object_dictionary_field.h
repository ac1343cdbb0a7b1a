// Form fields and their widget annotations. A signature field ("FT" "Sig")
// holds the signature dictionary as its value ("V") and one widget among
// its kids; the widget ("Type" "Annot", "Subtype" "Widget") names the page
// it belongs to and its field as parent. Setters that need a value fail for
// null and add nothing.
#pragma once

#include <string_view>

#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

class CPdfObjectArrayRectangle;

class CPdfObjectDictionaryField : public CPdfObjectDictionary {
 public:
  bool SetFieldName(std::string_view text) { return AddText("T", text); }
  bool SetFieldFlags(LONG flags) { return AddInteger("Ff", flags); }
  // Appended to "Kids" as a reference.
  bool AddKid(CPdfObject* kid);
  bool SetValue(CPdfObject* value, ULONG entry_flags) { return Add("V", value, entry_flags); }
  bool SetLock(CPdfObject* lock) { return Add("Lock", lock); }
};

class CPdfObjectDictionaryFieldSignature : public CPdfObjectDictionaryField {
 public:
  CPdfObjectDictionaryFieldSignature() { AddName("FT", "Sig"); }
};

// Annotation flags.
inline constexpr LONG kAnnotationHidden = 2;
inline constexpr LONG kAnnotationPrint = 4;
inline constexpr LONG kAnnotationLocked = 128;

class CPdfObjectDictionaryAnnotation : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryAnnotation() { AddName("Type", "Annot"); }

  bool SetFlags(LONG flags) { return AddInteger("F", flags); }
  bool SetPage(CPdfObject* page) { return Add("P", page, kEntryIndirect); }
  bool SetRect(CPdfObjectArrayRectangle* rectangle);
  bool SetParent(CPdfObject* field) { return Add("Parent", field, kEntryIndirect); }
};

class CPdfObjectDictionaryAnnotationWidget : public CPdfObjectDictionaryAnnotation {
 public:
  CPdfObjectDictionaryAnnotationWidget() { AddName("Subtype", "Widget"); }
};

// A signature field that is its own widget: one dictionary with the entries
// of both. Verifiers look for the signature on the widget they find; with
// the widget as a kid of its own they report the field as not signed.
class CPdfObjectDictionaryFieldSignatureWidget : public CPdfObjectDictionaryAnnotationWidget {
 public:
  CPdfObjectDictionaryFieldSignatureWidget() { AddName("FT", "Sig"); }

  bool SetFieldName(std::string_view text) { return AddText("T", text); }
  bool SetFieldFlags(LONG flags) { return AddInteger("Ff", flags); }
  bool SetValue(CPdfObject* value, ULONG entry_flags) { return Add("V", value, entry_flags); }
};

}  // namespace kelo::pdf
