#pragma once
// GPU copies of textures and meshes for the OpenGL backend, keyed by the CPU object's id. A copy is
// refreshed when the object's Version() moves on and deleted by Sweep once the object is gone.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

class GlTextureCache {
public:
    ~GlTextureCache();
    // The GL name of the texture's current pixels, uploading them first when needed (an upload
    // leaves the texture bound).
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // The same, and whether every pixel is fully opaque (alpha blending it changes nothing).
    GLuint Get(const std::shared_ptr<Texture>& texture, bool& opaque);
    void Sweep();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        bool opaque = false;
        std::weak_ptr<Texture> owner;
    };
    Entry& Current(const std::shared_ptr<Texture>& texture);
    void Upload(const Texture& texture, Entry& entry);
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint8_t> flipped_;  // kept: a texture redrawn each frame (a scratch cover) re-uploads
};

struct GlMeshBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    ~GlMeshCache();
    // The buffers of the mesh's current arrays. An upload leaves the mesh's vertex array bound.
    const GlMeshBuffers& Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();

private:
    struct Entry {
        GlMeshBuffers buffers;
        uint64_t version = 0;
        std::weak_ptr<Mesh> owner;
    };
    static void Upload(const Mesh& mesh, GlMeshBuffers& buffers);
    static void Release(const GlMeshBuffers& buffers);
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace Engine
