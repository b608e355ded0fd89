/*
 * Builds materials in code or from JSON in the data folder. ReadResource does the actual reading:
 * it finds the file, parses it and fills a new Material through the fields listed in Reflect,
 * while LoadResource goes through Resources. A missing file or malformed JSON is logged and gives
 * nullptr.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Engine {

std::shared_ptr<Material> Material::Create(Color color, Shading shading, BlendMode blend) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->shading = shading;
    material->blend = blend;
    return material;
}

void Material::Reflect(Reflector& r) {
    // These strings are the keys in material files, so renaming one breaks existing data.
    r.Field("color", &Material::color);
    r.Field("texture", &Material::texture);
    r.Field("shading", &Material::shading);
    r.Field("blend", &Material::blend);
    r.Field("textureScale", &Material::textureScale);
    r.Field("textureOffset", &Material::textureOffset);
}

std::shared_ptr<Material> Material::LoadResource(const std::string& path) {
    return Resources::Load<Material>(path);
}

std::shared_ptr<Material> Material::ReadResource(const std::string& path) {
    // The longer suffix is listed first, matching the name given in the error message.
    std::string file = Resources::FindFile(path, {".material.json", ".json"});
    std::string text;
    if (file.empty() || !Files::ReadText(file, text)) {
        Log::Error("material \"" + path + "\" not found in the data folder (expected " + path +
                   ".material.json)");
        return nullptr;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("material \"" + path + "\": " + file + " is not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = path;
    ReadContext ctx;
    ctx.where = "material " + path;
    ReadFields(FieldsOf<Material>(), material.get(), json, ctx);
    // Work the field readers postponed, run once all the fields have been read.
    for (auto& fixup : ctx.fixups) fixup();
    return material;
}

const std::shared_ptr<Material>& Material::Default() {
    // One shared instance, created on first use; changing it affects every holder.
    static const std::shared_ptr<Material> material = [] {
        auto m = Create(Color::White());
        m->name = "default";
        return m;
    }();
    return material;
}

}  // namespace Engine
