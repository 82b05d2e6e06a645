#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "exchange/import_report.h"

namespace quillory::exchange {

// The master résumé a LinkedIn data archive (the .zip of a member's data)
// holds: Profile.csv, Email Addresses.csv and PhoneNumbers.csv as Personal
// Information and Objective; Positions.csv, Education.csv, Skills.csv and
// Projects.csv as the standard sections; Certifications.csv and
// Languages.csv as plain sections. Files found anywhere in the archive by
// their name; missing ones are skipped; columns found by their header. Fails
// when the archive is damaged, holds none of the files, or its files unpack
// to more than `max_unpacked_bytes`.
base::Result<Imported> import_linkedin_archive(std::string_view bytes, std::uint64_t max_unpacked_bytes);

}  // namespace quillory::exchange
