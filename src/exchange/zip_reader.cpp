/*
 * Wraps libzip to read entries of a zip archive held in memory, with one unpack budget shared by
 * all reads. open() checks the archive's consistency and records each entry's name by index.
 * read(index) unpacks one entry, refusing it when its declared size or the bytes it actually
 * produces exceed what is left of the budget, and subtracts what it took.
 */
#include "exchange/zip_reader.h"

#include <zip.h>

#include <cstdio>

namespace quillory::exchange {

namespace {

std::string damaged(zip_error_t* error) {
    return std::string("the zip archive is damaged or incomplete (") + zip_error_strerror(error) + ")";
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// zip_discard closes the archive without writing anything back.
void ZipReader::Closer::operator()(zip* archive) const { zip_discard(archive); }

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    // Uses decimal megabytes: a limit of 52428800 bytes is shown as "52.4 MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

base::Result<ZipReader> ZipReader::open(std::string_view bytes, std::uint64_t max_unpacked_bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0 libzip does not free the buffer and reads it in place, so `bytes` must outlive
    // the reader.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string message = damaged(&error);
        zip_error_fini(&error);
        return base::fail(std::move(message));
    }
    // Consistency checks catch an archive cut short or stitched together.
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!opened) {
        // On failure zip_open_from_source leaves the source with the caller, so it is freed here;
        // on success the archive owns it.
        zip_source_free(source);
        std::string message = damaged(&error);
        zip_error_fini(&error);
        return base::fail(std::move(message));
    }
    zip_error_fini(&error);
    std::unique_ptr<zip, Closer> archive(opened);

    const zip_int64_t count = zip_get_num_entries(opened, 0);
    std::vector<std::string> names;
    names.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(opened, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A name libzip cannot give is kept as "" so positions in names stay equal to entry
        // indexes.
        names.emplace_back(name ? name : "");
    }
    return ZipReader(std::move(archive), std::move(names), max_unpacked_bytes);
}

base::Result<std::string> ZipReader::read(std::size_t index) {
    const std::string& name = names_.at(index);
    const auto too_large = [this] {
        return base::fail("the files Quillory reads from the archive unpack to more than " + megabytes(max_) +
                          ", more than an import may read");
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A declared size larger than the remaining budget is refused before unpacking; when stat
    // fails or gives no size, the loop below still enforces the budget.
    if (zip_stat_index(archive_.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && stat.size > left_)
        return too_large();

    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), index, 0));
    if (!file) {
        if (zip_error_code_zip(zip_get_error(archive_.get())) == ZIP_ER_NOPASSWD)
            return base::fail(name + " in the archive is encrypted");
        return base::fail(name + " in the archive cannot be read: " + zip_strerror(archive_.get()));
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) return base::fail(name + " in the archive is damaged (" + zip_file_strerror(file.get()) + ")");
        if (got == 0) break;
        // Each chunk is checked before it is taken from the budget, so the real output is capped
        // even when the declared size was smaller: with 100000 bytes left, a first 65536-byte
        // chunk leaves 34464 and a second full chunk fails.
        if (static_cast<std::uint64_t>(got) > left_) return too_large();
        left_ -= static_cast<std::uint64_t>(got);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace quillory::exchange
