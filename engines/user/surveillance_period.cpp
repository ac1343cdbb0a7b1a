#include "engines/user/surveillance_period.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "engines/user/stored_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_signature.h"
#include "store/kelo_store_stream.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::corelib::CManagedObjectPtr;
using kelo::crypto::CCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreSignature;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreSurveillance;

namespace {

constexpr size_t kDayDigits = 8;

bool IsDay(std::string_view day) {
  if (day.size() != kDayDigits || !std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  auto number = [&](size_t at, size_t count) { return std::stoi(std::string(day.substr(at, count))); };
  const std::chrono::year_month_day date{std::chrono::year(number(0, 4)),
                                         std::chrono::month(static_cast<unsigned>(number(4, 2))),
                                         std::chrono::day(static_cast<unsigned>(number(6, 2)))};
  return date.ok();
}

// Eight digits compare as the dates they name.
bool IsPeriod(std::string_view first_day, std::string_view last_day) {
  return IsDay(first_day) && IsDay(last_day) && first_day <= last_day;
}

std::vector<BYTE> SignedBytes(std::string_view first_day, std::string_view last_day) {
  std::string text(kSignedLabel);
  text.append(first_day).append("\n").append(last_day);
  return std::vector<BYTE>(text.begin(), text.end());
}

std::optional<CCertificate> CompanyCertificate(CKeloStoreFileUsers& file) {
  CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false);
  return company ? StoredCertificate(*company) : std::nullopt;
}

CManagedObjectPtr<CKeloStoreStream> SignatureStream(CKeloStoreSurveillance& period, bool create) {
  CManagedObjectPtr<CKeloStoreSignature> signature = period.GetSignature(create, false);
  return signature ? signature->OpenStoreStream(create, false) : nullptr;
}

bool IsSignedByCompany(CKeloStoreFileUsers& file, CKeloStoreSurveillance& period, std::string_view first_day,
                       std::string_view last_day) {
  const std::optional<CCertificate> company = CompanyCertificate(file);
  CManagedObjectPtr<CKeloStoreStream> stream = SignatureStream(period, false);
  std::vector<BYTE> signature;
  ULONG size = 0;
  if (!company || !stream || !stream->ReadAll(signature, size)) return false;
  return company->VerifySignature(company->ComputeHash(SignedBytes(first_day, last_day)), signature);
}

}  // namespace

std::string LocalDayText(std::time_t time) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return std::string();
  char text[kDayDigits + 1] = {};
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

SurveillanceState CheckSurveillancePeriod(CKeloStoreFileUsers& file, std::string_view today) {
  CManagedObjectPtr<CKeloStoreSurveillance> period = file.GetSurveillance(false, false);
  if (!period) return SurveillanceState::kNone;
  const std::string first_day = period->GetStart().str();
  const std::string last_day = period->GetEnd().str();
  if (!IsPeriod(first_day, last_day)) return SurveillanceState::kMalformed;
  if (!IsSignedByCompany(file, *period, first_day, last_day)) return SurveillanceState::kUntrusted;
  if (!IsDay(today) || today < first_day) return SurveillanceState::kNotYetActive;
  if (today > last_day) return SurveillanceState::kExpired;
  return SurveillanceState::kActive;
}

bool WriteSurveillancePeriod(CKeloStoreFileUsers& file, std::string_view first_day, std::string_view last_day,
                             const CCertificate& company) {
  if (!IsPeriod(first_day, last_day)) return false;
  const std::vector<BYTE> signature = company.Sign(company.ComputeHash(SignedBytes(first_day, last_day)));
  if (signature.empty()) return false;
  CManagedObjectPtr<CKeloStoreSurveillance> period = file.GetSurveillance(true, false);
  // A section made empty elsewhere gets its two days first.
  if (!period || !period->SetDefaults()) return false;
  if (!period->SetPropertyText(CKeloStoreSurveillance::START, std::string(first_day).c_str(), false) ||
      !period->SetPropertyText(CKeloStoreSurveillance::END, std::string(last_day).c_str(), false))
    return false;
  CManagedObjectPtr<CKeloStoreStream> stream = SignatureStream(*period, true);
  if (!stream) return false;
  stream->Clear();
  return stream->Write(signature.data(), static_cast<ULONG>(signature.size()));
}

}  // namespace kelo::user
