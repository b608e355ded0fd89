// Colours, textures and sprites: parsing, pixel access, PNG round trips and rejected input.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

using namespace Engine;

TEST(ColorTest, ParsesHexAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Six digits give an opaque colour, and two more digits give the alpha as the last byte.
    // Lower-case digits are accepted.
    const Case cases[] = {
        {"#FF0000", Color{1, 0, 0, 1}},
        {"#00ff0080", Color::FromBytes(0, 255, 0, 128)},
        {"#000000B0", Color::FromBytes(0, 0, 0, 0xB0)},
        {"FF0000", std::nullopt},    // no '#'
        {"#FF00", std::nullopt},     // too short
        {"#FF00000", std::nullopt},  // odd length
        {"#GG0000", std::nullopt},   // not hex
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::Parse(c.text), c.expected);
    }
    EXPECT_EQ(Color::Parse("#12AB34CD")->ToHex(), "#12AB34CD");
    // 2.0 clamps to FF and -1.0 to 00, while 0.5 * 255 = 127.5 rounds up to 128, which is 80 in
    // hex.
    EXPECT_EQ((Color{2.0f, -1.0f, 0.5f, 1.0f}).ToHex(), "#FF0080FF");  // clamped, rounded
}

TEST(TextureTest, PixelsRoundTripThroughPngTopRowFirst) {
    TempDir dir;
    // Width and height differ, so a mix-up of rows and columns anywhere on the way to the file and
    // back would show.
    auto texture = Texture::Filled(3, 2, Color::Black(), "t");
    texture->SetPixel(0, 0, Color{1, 0, 0, 1});                 // top-left
    texture->SetPixel(2, 1, Color::FromBytes(0, 0, 255, 128));  // bottom-right, half transparent
    ASSERT_TRUE(texture->SavePng(dir.File("t.png")));

    auto loaded = Texture::FromFile(dir.File("t.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    // Compares every byte, alpha included, so the half-transparent pixel must come back without
    // its colour having been scaled by its alpha.
    EXPECT_EQ(loaded->Pixels(), texture->Pixels());
    EXPECT_EQ(loaded->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    // Reading outside the 3 x 2 picture is allowed and gives the clear colour.
    EXPECT_EQ(loaded->GetPixel(5, 5), Color::Clear());
}

TEST(TextureTest, ChangesBumpTheVersionSoTheGpuCopyRefreshes) {
    auto texture = Texture::Filled(2, 2, Color::White());
    const uint64_t before = texture->Version();
    texture->SetPixel(1, 1, Color::Black());
    EXPECT_GT(texture->Version(), before);
    // Two textures with equal content still have different ids, so a copy looked up by id is not
    // mistaken for that of another texture.
    EXPECT_NE(texture->Id(), Texture::Filled(2, 2, Color::White())->Id());
}

TEST(TextureTest, BadInputIsALoggedErrorAndNull) {
    TempDir dir;
    Log::SetEchoToStderr(false);
    Log::Clear();
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_FALSE(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(Texture::FromPixels(0, 2, {}));
    EXPECT_FALSE(Texture::FromFile(dir.File("missing.png")));
    ASSERT_TRUE(Files::WriteAtomically(dir.File("fake.png"), "not an image"));
    EXPECT_FALSE(Texture::FromFile(dir.File("fake.png")));
    // One error for each refused call: the short buffer, the zero width, the missing file and the
    // file that is no image. The exact count depends on the Log::Clear above.
    EXPECT_EQ(Log::CountLevel(LogLevel::Error), 4);
    Log::SetEchoToStderr(true);
}

// Follows a resource texture through its states: size known but no pixels, decoded on first read,
// released, decoded again from the file, and at last changed by hand, after which it can no longer
// be released.
TEST(TextureTest, ResourcePicturesDecodeOnFirstUseAndADamagedBodyReadsTransparent) {
    TempDir dir;
    Log::SetEchoToStderr(false);
    auto original = Texture::Filled(4, 2, Color{1, 0, 0, 1}, "red");
    ASSERT_TRUE(original->SavePng(dir.File("red.png")));
    std::string png;
    ASSERT_TRUE(Files::ReadText(dir.File("red.png"), png));
    // The header stays whole, the compressed pixels do not.
    ASSERT_TRUE(Files::WriteAtomically(dir.File("broken.png"), png.substr(0, 40)));
    ASSERT_TRUE(Files::WriteAtomically(dir.File("fake.png"), "not an image"));
    // The data path is shared by the whole program, so the old value is kept and put back at the
    // end. Resources are then looked up in the temporary directory by name, without ".png".
    const std::string dataPath = App::DataPath();
    App::SetDataPath(dir.Path());

    auto red = Texture::ReadResource("red");
    ASSERT_TRUE(red);
    // The size below comes from the header alone. Asking for it must not trigger the decode, and
    // the first GetPixel does.
    EXPECT_FALSE(red->HasPixels());
    EXPECT_EQ(red->Width(), 4);
    EXPECT_EQ(red->Height(), 2);
    EXPECT_EQ(red->Name(), "red");
    EXPECT_EQ(red->GetPixel(3, 1), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(red->HasPixels());
    red->ReleasePixels();  // what a backend does once the pixels are on the GPU
    EXPECT_FALSE(red->HasPixels());
    // The released pixels are decoded from the file once more, without the caller noticing.
    EXPECT_EQ(red->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    red->SetPixel(0, 0, Color::White());  // now the pixels are its own and stay
    // Has no effect now: the file still holds the red pixel, so dropping the changed pixels would
    // lose the white one.
    red->ReleasePixels();
    EXPECT_TRUE(red->HasPixels());
    EXPECT_EQ(red->GetPixel(0, 0), Color::White());

    Log::Clear();
    // The 40 bytes kept cover the PNG signature (8) and the header chunk (25). The size can
    // therefore be read, and no error is logged until the pixels are wanted.
    auto broken = Texture::ReadResource("broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
    // A failed decode still yields a buffer of full size, 4 * 2 * 4 = 32 bytes, so code that
    // indexes by width and height stays within it.
    EXPECT_EQ(broken->Pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(broken->GetPixel(0, 0), Color::Clear());
    broken->ReleasePixels();
    EXPECT_EQ(broken->GetPixel(1, 1), Color::Clear());
    EXPECT_EQ(Log::CountLevel(LogLevel::Error), 1);  // said once, not at every use

    // Here even the header is unreadable, so the call returns null at once and adds the second
    // error instead of handing out a transparent picture.
    EXPECT_FALSE(Texture::ReadResource("fake"));
    EXPECT_EQ(Log::CountLevel(LogLevel::Error), 2);
    App::SetDataPath(dataPath);
    Log::SetEchoToStderr(true);
}

TEST(SpriteTest, RectMustLieInsideTheTextureAndGivesUvsFromTheBottom) {
    Log::SetEchoToStderr(false);
    auto texture = Texture::Filled(200, 100, Color::White(), "atlas");
    auto sprite = Sprite::Create("s", texture, Rect{{50, 0}, {100, 50}}, {0.5f, 0.0f}, 50.0f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize(), glm::vec2(100, 50));
    // At 50 pixels per unit, 100 x 50 pixels become 2 x 1 units.
    EXPECT_EQ(sprite->WorldSize(), glm::vec2(2, 1));
    // Offsets and sizes are divided by the texture's own size: 50 / 200 = 0.25 across, and 100 /
    // 200 and 50 / 100 give 0.5 each for the size.
    EXPECT_EQ(sprite->UvRect().min, glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(sprite->UvRect().size, glm::vec2(0.5f, 0.5f));

    // 150 + 100 = 250 runs past the width of 200. The rect is refused, not cut to fit.
    EXPECT_FALSE(Sprite::Create("wide", texture, Rect{{150, 0}, {100, 50}}));
    EXPECT_FALSE(Sprite::Create("none", nullptr, Rect{{0, 0}, {1, 1}}));
    Log::SetEchoToStderr(true);
}
