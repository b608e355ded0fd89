/*
 * Mirrors CPU textures and meshes into GL objects, looked up by the CPU object's id. Both caches
 * work alike: Get finds or creates an entry, compares its stored version with the object's and
 * uploads when they differ. Entries hold a weak pointer, so a cached copy does not keep its object
 * alive; Sweep finds the expired ones and frees their GL names. The destructors call GL too, so a
 * cache must go before its context does.
 */
#include "engine/render/gl/GlCaches.h"

#include <cstring>
#include <vector>

namespace Engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    return Current(texture).name;
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture, bool& opaque) {
    const Entry& entry = Current(texture);
    opaque = entry.opaque;
    return entry.name;
}

GlTextureCache::Entry& GlTextureCache::Current(const std::shared_ptr<Texture>& texture) {
    Entry& entry = entries_[texture->Id()];
    // GL does not hand out the texture name 0, so a zero name marks an entry that operator[] has
    // just created.
    if (!entry.name) {
        glGenTextures(1, &entry.name);
        entry.owner = texture;
    }
    if (entry.version != texture->Version()) {
        // Must come before ReleasePixels, because it reads the pixels; it also records the new
        // version in the entry.
        Upload(*texture, entry);
        texture->ReleasePixels();  // a picture read from a file is read again if the CPU needs it
    }
    return entry;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    // GL's first row is the bottom one (v = 0), the texture's first row is the top one: flip.
    const int w = texture.Width(), h = texture.Height();
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t>& flipped = flipped_;
    // The buffer keeps its capacity between uploads, and the loop below overwrites each row, so
    // old contents need no clearing.
    flipped.resize(row * h);
    const uint8_t* src = texture.Pixels().data();
    // With h = 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[row * (h - 1 - y)], src + row * y, row);
    entry.opaque = true;
    // Alpha is the fourth byte of each pixel: offsets 3, 7, 11 and so on. The scan stops at the
    // first value other than 255.
    for (size_t alpha = 3; alpha < flipped.size() && entry.opaque; alpha += 4)
        entry.opaque = flipped[alpha] == 255;

    glBindTexture(GL_TEXTURE_2D, entry.name);
    // Rows are packed without padding. The setting is context-wide state, so it is set here rather
    // than assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const TextureFilter filter = texture.Filter();
    if (filter == TextureFilter::Linear) glGenerateMipmap(GL_TEXTURE_2D);  // sprites are often drawn smaller
    // Only Linear has mipmaps. A mipmap filter on a texture without the full chain would make it
    // incomplete, and it would not sample its picture.
    const GLint minFilter = filter == TextureFilter::Linear     ? GL_LINEAR_MIPMAP_LINEAR
                            : filter == TextureFilter::Unscaled ? GL_LINEAR
                                                                : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
}

void GlTextureCache::Sweep() {
    // The GL name has to be deleted inside the predicate, since it is lost once the entry is
    // erased.
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.owner.expired()) return false;
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Release(entry.buffers);
}

const GlMeshBuffers& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = entries_[mesh->Id()];
    // A zero vertex array means nothing was uploaded yet; this runs before Upload, which creates
    // it.
    if (!entry.buffers.vao) entry.owner = mesh;
    if (entry.version != mesh->Version()) {
        Upload(*mesh, entry.buffers);
        entry.version = mesh->Version();
    }
    return entry.buffers;
}

void GlMeshCache::Upload(const Mesh& mesh, GlMeshBuffers& b) {
    // Later uploads refill the same objects, so the names stay the same when a mesh changes.
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    // Interleaved position, normal, uv; missing normals or uvs read as zero.
    std::vector<float> data;
    // Eight floats per vertex (3 + 3 + 2): 100 vertices take 800 floats.
    data.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The stride is 32 bytes: position at byte 0, normal at 12, uv at 24. Locations 0 to 2 match
    // the world vertex shader.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glDisableVertexAttribArray(3);  // colour comes from the constant attribute value (white)
    // The mesh's vertex array stays bound: it is about to be drawn.
    b.indexCount = GLsizei(mesh.indices.size());
}

void GlMeshCache::Release(const GlMeshBuffers& b) {
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
    glDeleteVertexArrays(1, &b.vao);
}

void GlMeshCache::Sweep() {
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.owner.expired()) return false;
        Release(item.second.buffers);
        return true;
    });
}

}  // namespace Engine
