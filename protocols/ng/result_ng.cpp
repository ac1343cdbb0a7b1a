#include "protocols/ng/result_ng.h"

#include <vector>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::protocols {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::MakeManaged;

namespace {

std::vector<BYTE> BytesOf(const VARIANT& value) {
  std::vector<BYTE> bytes;
  ULONG n = CComSafeArrayExt::GetByteCount(value);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(value.parray, &data))) return bytes;
  bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  SafeArrayUnaccessData(value.parray);
  return bytes;
}

void PutLittle(std::vector<BYTE>& out, ULONGLONG value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

}  // namespace

CDataNg* CResultNgSimple::GetData() {
  if (!data_) data_ = MakeManaged<CDataNgSimple>();
  return data_.Get();
}

bool CResultPollBinary::IsValid() {
  CDataNg* data = GetData();
  return data->HasKey(kResultKeyAnswer) || data->HasKey(kResultKeyRequest);
}

bool CResultPollBinary::BuildRecord(DWORD kindKey, DWORD payloadKey, VARIANT* target) {
  CDataNg* data = GetData();
  CComVariant stored;
  if (!data->GetVariant(payloadKey, &stored)) return false;
  std::vector<BYTE> payload = BytesOf(stored);
  // A payload too long for the length field would give a record the parser
  // reads wrongly; it is dropped instead.
  if (payload.empty()) return false;
  if (payload.size() > TraceRecord::kMaxPayload) {
    data->Remove(payloadKey);
    return false;
  }
  bool longHead = format_ == TraceRecord::kFormatLong;
  ULONG head = longHead ? TraceRecord::kLongHead : TraceRecord::kShortHead;
  BYTE kind = 0;
  if (!data->GetByte(kindKey, &kind)) kind = 0;
  std::vector<BYTE> record;
  record.reserve(head + payload.size());
  PutLittle(record, TraceRecord::kMagic, 2);
  PutLittle(record, head + payload.size(), 2);
  record.push_back(kind);
  record.push_back(format_);
  if (longHead) PutLittle(record, clock_.GetMilliseconds(), 8);
  record.insert(record.end(), payload.begin(), payload.end());
  CComVariant built;
  if (!CComSafeArrayExt::FromBytes(&built, record.data(), static_cast<ULONG>(record.size()))) return false;
  VariantClear(target);
  built.Detach(target);
  data->Remove(payloadKey);
  return true;
}

bool CResultPollBinary::GetResult(VARIANT* target) {
  if (target == nullptr) return false;
  CDataNg* data = GetData();
  bool answer = data->HasKey(kResultKeyAnswer), request = data->HasKey(kResultKeyRequest);
  if (answer && !request) return BuildRecord(kResultKeyAnswerKind, kResultKeyAnswer, target);
  if (request && !answer) return BuildRecord(kResultKeyRequestKind, kResultKeyRequest, target);
  if (!answer) return false;
  CComVariant requestRecord, answerRecord;
  // Both records are built before either is handed out.
  bool haveRequest = BuildRecord(kResultKeyRequestKind, kResultKeyRequest, &requestRecord);
  bool haveAnswer = BuildRecord(kResultKeyAnswerKind, kResultKeyAnswer, &answerRecord);
  if (haveRequest && haveAnswer) return CComSafeArrayExt::ConcatBytes(target, requestRecord, answerRecord);
  // One record alone is still what the device said or was asked.
  CComVariant& single = haveRequest ? requestRecord : answerRecord;
  if (!haveRequest && !haveAnswer) return false;
  VariantClear(target);
  single.Detach(target);
  return true;
}

bool CResultPollText::IsValid() { return GetData()->HasKey(kResultKeyAnswerKind); }

bool CResultPollText::GetResult(VARIANT* target) {
  if (target == nullptr) return false;
  CDataNg* data = GetData();
  CComVariant request;
  bool hasRequest = data->GetVariant(kResultKeyRequestKind, &request);
  CString text;
  bool hasText = data->GetText(kResultKeyAnswerKind, &text);
  if (!hasRequest && (!hasText || text.GetLength() == 0)) return false;
  std::vector<BYTE> bytes = hasRequest ? BytesOf(request) : std::vector<BYTE>{};
  if (hasRequest) bytes.push_back('\n');
  bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
  if (bytes.empty()) return false;
  VariantClear(target);
  if (!CComSafeArrayExt::FromBytes(target, bytes.data(), static_cast<ULONG>(bytes.size()))) return false;
  data->Remove(kResultKeyAnswerKind);
  data->Remove(kResultKeyRequestKind);
  return true;
}

}  // namespace kelo::protocols
