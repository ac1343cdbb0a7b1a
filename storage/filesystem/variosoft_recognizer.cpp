#include "storage/filesystem/variosoft_recognizer.h"

#include "oleaut/dispatch.h"

bool CVariosoftRecognizer::IsDocumentationFile(LPCOLESTR) { return false; }

HRESULT CVariosoftRecognizer::Open(LPCOLESTR, ULONG, IDispatch** storage) {
  if (storage) *storage = nullptr;
  return E_FAIL;
}
