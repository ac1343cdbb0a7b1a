#include "kits/dialog_kit/footer_message.h"

namespace kelo::dialogs {
namespace {

// Replaces until nothing is left to replace, so that runs shrink to one.
void ReplaceAll(CString& text, LPCSTR from, LPCSTR to) {
  while (text.Find(from) >= 0) text.Replace(from, to);
}

}  // namespace

CString NormaliseFooterMessage(const CString& text) {
  if (text.IsEmpty()) return text;
  CString result = text + ".";
  result.Replace("\r\n", ". ");
  ReplaceAll(result, "..", ". ");
  ReplaceAll(result, "  ", " ");
  result.TrimRight();
  return result;
}

}  // namespace kelo::dialogs
