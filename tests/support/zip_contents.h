#pragma once
// What a ZIP archive holds, read back entry by entry, to check a backup as any ZIP tool
// would see it.

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillfen::test {

struct ZipEntry {
    std::string name;
    int method = -1;  // 8 for deflate
    std::string bytes;
};

// The entries in order; empty when the archive cannot be read.
inline std::vector<ZipEntry> ZipContents(const std::string& path) {
    std::vector<ZipEntry> entries;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) break;
        ZipEntry entry{stat.name, stat.comp_method, {}};
        if (zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
            char buffer[65536];
            zip_int64_t n;
            while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) entry.bytes.append(buffer, static_cast<size_t>(n));
            zip_fclose(file);
        }
        entries.push_back(std::move(entry));
    }
    zip_discard(archive);
    return entries;
}

// Writes an archive with the given entries (stored as they are), for restoring.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source || zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

}  // namespace quillfen::test
