// The surveillance period of the user file: its first and last day (texts
// of eight digits, year, month, day) and the signature over both. The
// program runs in surveillance mode only while today lies inside a period
// whose signature verifies with the company's certificate in the user file,
// from the first day at 00:00:00 to the last day at 23:59:59 local time.
//
// No key of the program's own signs periods: a period is signed with the
// company's key, which only the company's password opens, so one copied
// from another site's file, or written by anyone without that key, keeps
// the mode off. The signed bytes are kSignedLabel, the first day, a line
// feed and the last day, hashed as the certificate's signature algorithm
// says; the signature lies in the period's "Signature" section, in the
// stream named like the section.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/crypto/certificate/certificate.h"
#include "store/kelo_store_file_users.h"

namespace kelo::user {

inline constexpr std::string_view kSignedLabel = "Surveillance period\n";

enum class SurveillanceState {
  kNone,          // the file holds no period
  kMalformed,     // a day is no date of eight digits, or the last comes before the first
  kUntrusted,     // no company certificate, no signature, or one that does not verify
  kNotYetActive,  // today comes before the first day
  kExpired,       // today comes after the last day
  kActive,
};

// The day of `time` in local time as eight digits.
std::string LocalDayText(std::time_t time);

// What the period of the file says for `today` (eight digits).
SurveillanceState CheckSurveillancePeriod(kelo::store::CKeloStoreFileUsers& file, std::string_view today);
inline bool IsSurveillanceActive(kelo::store::CKeloStoreFileUsers& file, std::string_view today) {
  return CheckSurveillancePeriod(file, today) == SurveillanceState::kActive;
}

// Writes the period into the file (made when missing) and signs it with
// `company`, which must hold the company's key; false for days that are
// not a period, a certificate without a key or a write that fails. The
// caller commits the file.
bool WriteSurveillancePeriod(kelo::store::CKeloStoreFileUsers& file, std::string_view first_day,
                             std::string_view last_day, const kelo::crypto::CCertificate& company);

}  // namespace kelo::user
