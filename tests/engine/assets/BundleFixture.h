#pragma once
// Test bundles made byte by byte: a plain zip writer (stored entries) that can also write what no
// honest packer would — duplicate names, links, unsafe paths — and a helper that lists files in a
// correct manifest.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/BundleManifest.h"
#include "engine/crypto/Crypto.h"

namespace BundleFixture {

struct ZipItem {
    std::string name;
    std::string bytes;
    uint32_t unixMode = 0100644;  // a link is 0120777
};

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip archive of stored (uncompressed) entries in the given order.
inline std::string Zip(const std::vector<ZipItem>& items) {
    std::string out, central;
    for (const ZipItem& item : items) {
        uint32_t offset = uint32_t(out.size());
        uint32_t crc = Crc32(item.bytes);
        auto common = [&](std::string& to) {
            Put16(to, 20);    // version needed
            Put16(to, 0);     // flags
            Put16(to, 0);     // stored
            Put16(to, 0);     // time
            Put16(to, 0x21);  // date: 1980-01-01
            Put32(to, crc);
            Put32(to, uint32_t(item.bytes.size()));
            Put32(to, uint32_t(item.bytes.size()));
            Put16(to, uint32_t(item.name.size()));
            Put16(to, 0);  // extra
        };
        Put32(out, 0x04034b50);
        common(out);
        out += item.name + item.bytes;
        Put32(central, 0x02014b50);
        Put16(central, (3 << 8) | 20);  // made by: unix
        common(central);
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, item.unixMode << 16);
        Put32(central, offset);
        central += item.name;
    }
    uint32_t centralOffset = uint32_t(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(items.size()));
    Put16(out, uint32_t(items.size()));
    Put32(out, uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// The correct manifest of `files` for a bundle called `name`.
inline Engine::BundleManifest ManifestOf(const std::string& name,
                                         const std::map<std::string, std::string>& files) {
    Engine::BundleManifest manifest;
    manifest.name = name;
    for (const auto& [path, bytes] : files) {
        manifest.entries.push_back({path, int64_t(bytes.size()), Engine::Crypto::Sha256Hex(bytes)});
        if (path.rfind("scenes/", 0) == 0 && path.ends_with(".json"))
            manifest.scenes.push_back(path.substr(7, path.size() - 12));
    }
    manifest.version = Engine::BundleVersionOf(manifest.entries);
    return manifest;
}

inline std::vector<ZipItem> ItemsOf(const Engine::BundleManifest& manifest,
                                    const std::map<std::string, std::string>& files) {
    std::vector<ZipItem> items{{Engine::kBundleManifestEntry, Engine::BundleManifestText(manifest)}};
    for (const auto& [path, bytes] : files) items.push_back({path, bytes});
    return items;
}

// A correct bundle of `files`; its version is ManifestOf(name, files).version.
inline std::string Bundle(const std::string& name, const std::map<std::string, std::string>& files) {
    return Zip(ItemsOf(ManifestOf(name, files), files));
}

}  // namespace BundleFixture
