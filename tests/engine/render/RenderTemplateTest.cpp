// Render components come out of templates with their resources and colours, and bad values are
// reported without losing the rest of the object.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Builds objects from JSON templates written to the data directory and reads the component fields
// back. SetUp registers the render types and saves the sprite image and material that the
// templates refer to, so all of it is in place before a test calls Instantiate. Each test writes
// its own template first.
class RenderTemplateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Templates name components by type string, so the types must be registered before
        // anything is instantiated.
        RegisterRenderComponents(runtime->Types());
        // Found by the template as "knife", without the extension; the 8 x 4 size identifies it
        // later.
        ASSERT_TRUE(Texture::Filled(8, 4, Color::White())->SavePng(dataDir + "/knife.png"));
        // Referred to as "Materials/deadly"; shading 1 reads back as SelfIlluminated.
        WriteData("Materials/deadly.material.json", R"({ "color": "#101010", "shading": 1 })");
    }
};

}  // namespace

TEST_F(RenderTemplateTest, FieldsLoadMeshesMaterialsSpritesAndColours) {
    WriteData("Stack/Piece.json", R"json({
        "name": "piece",
        "components": [
            { "type": "MeshRenderer", "mesh": "builtin/ringSector(0.5,1.5,0,30,0.3)",
              "material": "Materials/deadly" },
            { "type": "SpriteRenderer", "sprite": "knife", "color": "#FF000080", "sortingOrder": 3 },
            { "type": "ParticleSystem", "burstCount": 4, "startColor": "#00FF00", "playOnAwake": false }
        ] })json");
    SceneObject* piece = Instantiate("Stack/Piece");
    ASSERT_TRUE(piece);
    auto* mesh = piece->GetComponent<MeshRenderer>();
    // Stops the test here if a resource failed to load, since the lines below dereference both
    // pointers.
    ASSERT_TRUE(mesh && mesh->mesh && mesh->material);
    // The last number in the ringSector name, 0.3, is the height along y.
    EXPECT_NEAR(mesh->LocalBounds().Size().y, 0.3f, 1e-5f);
    EXPECT_EQ(mesh->material->color, *Color::Parse("#101010"));
    EXPECT_EQ(mesh->material->shading, Shading::SelfIlluminated);
    auto* sprite = piece->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->sprite);
    EXPECT_EQ(sprite->sprite->NativeSize(), glm::vec2(8, 4));
    // The alpha digits 80 are hex for 128.
    EXPECT_EQ(sprite->color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(sprite->sortingOrder, 3);
    // Six digits leave out alpha, which then counts as 1.
    EXPECT_EQ(piece->GetComponent<ParticleSystem>()->startColor, (Color{0, 1, 0, 1}));

    // Two pieces of the same template share one material: changing one's own copy leaves the other.
    SceneObject* other = Instantiate("Stack/Piece");
    // Compares pointers, because equal colours alone would not prove that the material is shared.
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->material, mesh->material);
    // OwnMaterial gives this renderer a separate copy before the write; writing through the shared
    // pointer would turn both pieces white.
    mesh->OwnMaterial().color = Color::White();
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->material->color, *Color::Parse("#101010"));
}

TEST_F(RenderTemplateTest, BadColourIsLoggedAndKeepsTheDefault) {
    WriteData("Fx/Odd.json", R"({ "name": "odd", "components": [
        { "type": "SpriteRenderer", "color": "red", "sortingOrder": 2 } ] })");
    SceneObject* odd = Instantiate("Fx/Odd");
    ASSERT_TRUE(odd);
    auto* sprite = odd->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->color, Color::White());
    // The field after the bad one is still applied, so a wrong value costs only itself.
    EXPECT_EQ(sprite->sortingOrder, 2);
    // The message quotes the rejected text and must appear exactly once.
    EXPECT_EQ(Log::Count("\"red\" is not a colour"), 1);
}
