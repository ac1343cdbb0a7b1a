#include "protocols/bytebus/frame.h"

namespace kelo::bytebus {

using kelo::corelib::CDataObjectMemoryGeneric;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CString CFrame::Describe() const {
  CString text;
  text.Format("Station: [%.02lx]", static_cast<unsigned long>(station_));
  return text;
}

Bytes CFrame::GetBody() const {
  CManagedObjectPtr<CDataObjectMemoryGeneric> body = Serialize();
  if (!body || body->GetLength() <= 0 || body->GetPointer() == nullptr) return {};
  const BYTE* bytes = body->GetPointer();
  return Bytes(bytes, bytes + body->GetLength());
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrame::MakeBody(std::span<const BYTE> bytes) {
  auto body = MakeManaged<CDataObjectMemoryGeneric>();
  if (!body->SetData(bytes.data(), static_cast<LONG>(bytes.size()))) return nullptr;
  return body;
}

CFrameInformation::CFrameInformation(BYTE station, BYTE send_sequence, BYTE receive_sequence, Bytes information)
    : CFrame(station),
      send_sequence_(send_sequence & 7),
      receive_sequence_(receive_sequence & 7),
      information_(std::move(information)) {}

CFrameInformation::CFrameInformation(const ReceivedBody& body)
    : CFrame(body),
      send_sequence_((body.control >> 1) & 7),
      receive_sequence_((body.control >> 5) & 7),
      information_(body.rest.begin(), body.rest.end()) {}

CString CFrameInformation::Describe() const {
  CString text = CFrame::Describe();
  text.AppendFormat("\tSend Sequence Number: [%.02lx]\tReceive Sequence Number: [%.02lx]",
                    static_cast<unsigned long>(send_sequence_), static_cast<unsigned long>(receive_sequence_));
  return text;
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameInformation::Serialize() const {
  Bytes body{GetStation(), static_cast<BYTE>(send_sequence_ * 2 + receive_sequence_ * 32 + GetControl())};
  body.insert(body.end(), information_.begin(), information_.end());
  return MakeBody(body);
}

WORD CFrameInformation::WordAt(size_t index) const {
  if (information_.size() <= index + 1) return 0;
  return static_cast<WORD>((information_[index] << 8) | information_[index + 1]);
}

CString CFrameSupervisory::Describe() const {
  CString text = CFrame::Describe();
  text.AppendFormat("\tAcknowledgment Number: [%.02lx]", static_cast<unsigned long>(receive_sequence_));
  return text;
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameSupervisory::Serialize() const {
  const BYTE body[] = {GetStation(), static_cast<BYTE>(receive_sequence_ * 32 + GetControl())};
  return MakeBody(body);
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameUnnumbered::Serialize() const {
  const BYTE body[] = {GetStation(), GetControl()};
  return MakeBody(body);
}

}  // namespace kelo::bytebus
