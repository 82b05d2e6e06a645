#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

struct zip;

namespace quillory::exchange {

// A zip archive held in memory, read entry by entry. Everything read through
// one reader counts against one limit of unpacked bytes, whatever sizes the
// archive claims, so that a small archive cannot unpack into gigabytes.
class ZipReader {
public:
    // Fails with the reason when `bytes` are not a whole, readable archive.
    // The bytes must outlive the reader.
    static base::Result<ZipReader> open(std::string_view bytes, std::uint64_t max_unpacked_bytes);

    // The names of the entries, in the archive's order ("" for one that has no name).
    const std::vector<std::string>& names() const { return names_; }

    // The unpacked bytes of entry `index`. Fails when the entry is damaged or
    // encrypted, or when reading it would pass the limit.
    base::Result<std::string> read(std::size_t index);

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    ZipReader(std::unique_ptr<zip, Closer> archive, std::vector<std::string> names, std::uint64_t budget)
        : archive_(std::move(archive)), names_(std::move(names)), max_(budget), left_(budget) {}

    std::unique_ptr<zip, Closer> archive_;
    std::vector<std::string> names_;
    std::uint64_t max_;
    std::uint64_t left_;
};

// "52.4 MB": a size in megabytes (millions of bytes), for messages.
std::string megabytes(std::uint64_t bytes);

}  // namespace quillory::exchange
