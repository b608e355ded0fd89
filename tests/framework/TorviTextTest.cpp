// TorviText: a label shows the localized text of its key from its first activation on.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/text/FontProbe.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/LTLocalization.h"
#include "framework/TorviText.h"
#include "support/EngineFixture.h"
#include "ui/RegisterWidgetComponents.h"

namespace {

// Prepares what a label needs before its first activation: a two-entry English text table and the
// component types a template may name, the engine's own as well as the game's widgets.
class TorviTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::FontProbe::SetOverride([](const auto&) { return true; });
        WriteData("LTLocalization/EN.json", R"({"1000":"Quit?","1001":"Later"})");
        Engine::RegisterEngineUiComponents(runtime->Types());
        RegisterWidgetComponents(runtime->Types());
    }
};

}  // namespace

TEST_F(TorviTextTest, TextIsSetOnFirstActivationOnly) {
    WriteData("View/Label.json", R"({ "name": "Label", "active": false, "rect": {}, "components": [
        { "type": "Text", "text": "authored" }, { "type": "TorviText", "textKey": "1000" } ] })");
    Engine::SceneObject* label = Engine::Instantiate("View/Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<Engine::Text>();
    EXPECT_EQ(text->GetText(), "authored") << "nothing happens while inactive";

    label->SetActive(true);
    EXPECT_EQ(text->GetText(), "Quit?");

    // A text that is in no table tells the two outcomes apart: if the second activation looked up
    // key 1000 again, the label would go back to "Quit?".
    text->SetText("changed by the view");
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->GetText(), "changed by the view");
}

TEST_F(TorviTextTest, UnknownKeyShowsTheNoDefineForm) {
    auto* label = Engine::SceneObject::Create("Label", nullptr, Engine::TransformKind::Rect);
    // Deactivated before TorviText is added, so that textKey is already set when SetActive(true)
    // brings the first activation. Key 4242 is not in the table, so the label shows it behind
    // "[NoDefine]".
    label->SetActive(false);
    auto* text = label->AddComponent<Engine::Text>();
    label->AddComponent<TorviGame::TorviText>()->textKey = "4242";
    label->SetActive(true);
    EXPECT_EQ(text->GetText(), "[NoDefine]4242");
}
