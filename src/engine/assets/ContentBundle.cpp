/*
 * Turns the bytes of a zip archive into a checked bundle held in memory, and writes such a bundle
 * out to a folder. The path is OpenArchive, ListEntries, ReadManifest, then the reading and
 * hashing of each listed entry; names and declared sizes are checked before any content is
 * unpacked. FromFile adds the reading of the file in front, and PeekManifest stops after the
 * manifest. Unpack works from the contents in memory and needs neither the archive nor its bytes.
 */
#include "engine/assets/ContentBundle.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"

namespace Engine {

namespace {
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

Result<ZipArchive> OpenArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the buffer: it reads from the caller's bytes, which must
    // outlive the returned archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail("the bundle cannot be read: " + why);
    }
    // On success the archive owns the source and frees it when closed; on failure the source still
    // belongs to this function, hence the zip_source_free below.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        bool twice = zip_error_code_zip(&error) == ZIP_ER_EXISTS;
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (twice) return Fail("the bundle has an entry that appears twice");
        return Fail("the bundle is not a zip archive: " + why);
    }
    zip_error_fini(&error);
    return ZipArchive(archive);
}

// A link or any other special file is refused: unpacked, it could point outside the bundle's folder.
bool IsPlainFile(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return true;
    // Unix archives keep the file mode in the upper 16 bits: 0x81A40000 holds 0100644, a regular
    // file, and 0xA1FF0000 holds 0120777, a link. A type of 0 means the archive recorded none, and
    // it passes.
    mode_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG;
}

// The entry's bytes; never more than `declared`, so a header that lies about the size cannot make the
// reader take more than the limits allow.
Result<std::string> ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t declared,
                              const std::string& name) {
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) return Fail("entry \"" + name + "\" cannot be opened: " + zip_strerror(archive));
    std::string bytes(declared, '\0');
    zip_uint64_t got = 0;
    // One zip_fread may give fewer bytes than asked, so the loop goes on until the buffer is full
    // or the data ends.
    while (got < declared) {
        zip_int64_t n = zip_fread(file.get(), bytes.data() + got, declared - got);
        if (n < 0) return Fail("entry \"" + name + "\" is damaged: " + zip_file_strerror(file.get()));
        if (n == 0) break;
        got += zip_uint64_t(n);
    }
    char extra;
    // One more read has to return 0, the end of the data: a further byte means the content is
    // longer than declared, and -1 is an error. This read also runs for an empty entry, where the
    // loop does not.
    if (got != declared || zip_fread(file.get(), &extra, 1) != 0)
        return Fail("entry \"" + name + "\" does not have the size its header gives");
    return bytes;
}

struct ZipEntry {
    zip_uint64_t index;
    zip_uint64_t size;
};

// Every entry's name, checked for safety before anything is read.
Result<std::map<std::string, ZipEntry>> ListEntries(zip_t* archive, const BundleLimits& limits) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // The manifest does not list itself, so an archive may hold one entry more than maxEntries:
    // 4097 by default.
    if (count < 0 || size_t(count) > limits.maxEntries + 1) return Fail("the bundle has too many entries");
    std::map<std::string, ZipEntry> entries;
    int64_t total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t stat;
        // Raw names are the bytes as stored, without a character-set conversion, so they are
        // matched with the manifest's paths byte for byte.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return Fail("entry " + std::to_string(i) + " of the bundle cannot be read");
        std::string name = stat.name;
        TRY(CheckEntryPath(name));
        if (!IsPlainFile(archive, i)) return Fail("entry \"" + name + "\" is a link or a special file");
        if (int64_t(stat.size) > limits.maxEntryBytes ||
            (name == kBundleManifestEntry && int64_t(stat.size) > limits.maxManifestBytes))
            return Fail("entry \"" + name + "\" is larger than the limit");
        total += int64_t(stat.size);
        if (total > limits.maxTotalBytes + limits.maxManifestBytes)
            return Fail("the bundle's entries add up to more than the limit");
        if (!entries.emplace(name, ZipEntry{i, stat.size}).second)
            return Fail("entry \"" + name + "\" appears twice");
    }
    return entries;
}

// The manifest of an opened archive whose entry names have been checked.
Result<BundleManifest> ReadManifest(zip_t* archive, const std::map<std::string, ZipEntry>& entries,
                                    const BundleLimits& limits) {
    auto manifestEntry = entries.find(kBundleManifestEntry);
    if (manifestEntry == entries.end()) return Fail("the bundle has no manifest");
    std::string manifestText = TRY(
        ReadEntry(archive, manifestEntry->second.index, manifestEntry->second.size, kBundleManifestEntry));
    return ParseBundleManifest(manifestText, limits);
}
}  // namespace

// Reads only the manifest's content. The other entries have just their names, types and declared
// sizes checked, so a damaged or missing one is noticed only in FromBytes.
Result<BundleManifest> ContentBundle::PeekManifest(std::string_view bytes, const BundleLimits& limits) {
    ZipArchive archive = TRY(OpenArchive(bytes));
    std::map<std::string, ZipEntry> entries = TRY(ListEntries(archive.get(), limits));
    return ReadManifest(archive.get(), entries, limits);
}

Result<ContentBundle> ContentBundle::FromBytes(std::string_view bytes, std::string_view expectedVersion,
                                               const BundleLimits& limits) {
    if (!IsBundleVersion(expectedVersion)) return Fail("the expected bundle version is not 32 hex digits");
    ZipArchive archive = TRY(OpenArchive(bytes));
    std::map<std::string, ZipEntry> entries = TRY(ListEntries(archive.get(), limits));
    ContentBundle bundle;
    bundle.manifest_ = TRY(ReadManifest(archive.get(), entries, limits));
    // Compared before the listed entries are read, so a bundle of the wrong version is refused
    // without unpacking and hashing them.
    if (bundle.manifest_.version != expectedVersion)
        return Fail("the bundle is version " + bundle.manifest_.version + ", not the expected " +
                    std::string(expectedVersion));
    for (const BundleEntry& listed : bundle.manifest_.entries) {
        auto found = entries.find(listed.path);
        if (found == entries.end()) return Fail("entry \"" + listed.path + "\" is missing from the bundle");
        if (int64_t(found->second.size) != listed.size)
            return Fail("entry \"" + listed.path + "\" does not have the size the manifest gives");
        std::string content =
            TRY(ReadEntry(archive.get(), found->second.index, found->second.size, listed.path));
        if (Crypto::Sha256Hex(content) != listed.sha256)
            return Fail("entry \"" + listed.path + "\" does not match its hash");
        bundle.files_.emplace(listed.path, std::move(content));
    }
    // Each listed path was found and the list has no duplicates, so only the count is left to
    // compare: 3 listed files and the manifest make 4 entries, and a fifth would be unlisted.
    if (entries.size() != bundle.manifest_.entries.size() + 1)
        return Fail("the bundle holds entries its manifest does not list");
    return bundle;
}

Result<ContentBundle> ContentBundle::FromFile(const std::string& file, std::string_view expectedVersion,
                                              const BundleLimits& limits) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) return Fail("bundle file " + file + " cannot be read: " + error.message());
    if (int64_t(size) > limits.maxTotalBytes + limits.maxManifestBytes)
        return Fail("bundle file " + file + " is larger than the limit");
    // The bundle holds its own copies of the contents, so this buffer may go when the function
    // returns.
    std::string bytes = TRY(Files::ReadText(file));
    return FromBytes(bytes, expectedVersion, limits);
}

Result<> ContentBundle::Unpack(const std::string& folder) const {
    std::error_code error;
    // Files left from an earlier unpacking would otherwise stay beside the new ones. The whole
    // folder is deleted, so it must hold nothing but this bundle; one that does not exist yet is
    // no error. A failure further down leaves it partly filled.
    std::filesystem::remove_all(folder, error);
    if (error) return Fail("cannot clear " + folder + ": " + error.message());
    for (const auto& [path, bytes] : files_) {
        std::string target = Files::Join(folder, path);
        TRY(Files::CreateDirectories(Files::DirectoryOf(target)));
        // An unpacked bundle is rebuilt from the cached archive whenever it is opened, so its files need
        // no flush to disk.
        TRY(Files::WriteAtomically(target, bytes, Files::Sync::Later));
    }
    return Ok();
}

}  // namespace Engine
