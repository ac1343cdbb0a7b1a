#include "protocols/bytebus/frame.h"

using namespace kelo::bytebus;

CString CFrame::Describe() const {
  CString text;
  text.Format("Station: [%.02lx]", static_cast<unsigned long>(m_station));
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
      m_sendSequence(send_sequence & 7),
      m_receiveSequence(receive_sequence & 7),
      m_information(std::move(information)) {}

CFrameInformation::CFrameInformation(const ReceivedBody& body)
    : CFrame(body),
      m_sendSequence((body.control >> 1) & 7),
      m_receiveSequence((body.control >> 5) & 7),
      m_information(body.rest.begin(), body.rest.end()) {}

CString CFrameInformation::Describe() const {
  CString text = CFrame::Describe();
  text.AppendFormat("\tSend Sequence Number: [%.02lx]\tReceive Sequence Number: [%.02lx]",
                    static_cast<unsigned long>(m_sendSequence), static_cast<unsigned long>(m_receiveSequence));
  return text;
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameInformation::Serialize() const {
  Bytes body{GetStation(), static_cast<BYTE>(m_sendSequence * 2 + m_receiveSequence * 32 + GetControl())};
  body.insert(body.end(), m_information.begin(), m_information.end());
  return MakeBody(body);
}

WORD CFrameInformation::WordAt(size_t index) const {
  if (m_information.size() <= index + 1) return 0;
  return static_cast<WORD>((m_information[index] << 8) | m_information[index + 1]);
}

CString CFrameSupervisory::Describe() const {
  CString text = CFrame::Describe();
  text.AppendFormat("\tAcknowledgment Number: [%.02lx]", static_cast<unsigned long>(m_receiveSequence));
  return text;
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameSupervisory::Serialize() const {
  const BYTE body[] = {GetStation(), static_cast<BYTE>(m_receiveSequence * 32 + GetControl())};
  return MakeBody(body);
}

CManagedObjectPtr<CDataObjectMemoryGeneric> CFrameUnnumbered::Serialize() const {
  const BYTE body[] = {GetStation(), GetControl()};
  return MakeBody(body);
}
