// The hub's pages and bottom bar on a bare hierarchy (no tables, no bundle): the first page at start,
// a press of a bottom-bar button showing its page, and every press refused while a part rolls.
#include <gtest/gtest.h>

#include "data/ClaimTimerData.h"
#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "hub/scene/GlimraNavBtn.h"
#include "hub/scene/GlimraSceneManager.h"
#include "service/ClaimTimerHelper.h"
#include "service/TimeManager.h"
#include "support/EngineFixture.h"

namespace {

// A wheel stand-in: rolls while told to, and counts its ticks.
class FakeWheel : public HubPart {
public:
    // Keeps the host's address so a test can check that the hub passed itself in.
    void Init(HubHost& host) override { hub = &host; }
    void TimerTick() override { ++ticks; }
    bool IsRolling() const override { return rolling; }
    HubHost* hub = nullptr;
    bool rolling = false;
    int ticks = 0;
};

// Builds the hub's hierarchy by hand under the object names the tests look up: bottom/nav_N with a
// "front" child, and content with its five pages. With `spinRows` at 0 the tables stay empty; a
// derived fixture raises it to get rows and timers.
class GlimraSceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The rows have to be in the tables before the hub component is added and started below,
        // since the offer is expected to be dealt by the time SetUp ends.
        if (spinRows > 0) FillTables();
        using Engine::SceneObject;
        using Engine::TransformKind;
        root = SceneObject::Create("Hub", nullptr, TransformKind::Rect);
        SceneObject* bottom = SceneObject::Create("bottom", root->GetTransform(), TransformKind::Rect);
        for (int i = 0; i < kHubPageCount; ++i) {
            SceneObject* nav =
                SceneObject::Create("nav_" + std::to_string(i), bottom->GetTransform(), TransformKind::Rect);
            SceneObject::Create("front", nav->GetTransform(), TransformKind::Rect);
            nav->AddComponent<Engine::Button>();
            nav->AddComponent<GlimraNavBtn>();
        }
        SceneObject* content = SceneObject::Create("content", root->GetTransform(), TransformKind::Rect);
        for (const char* page : {"home", "scratch", "spin", "lotto", "raffle"})
            SceneObject::Create(page, content->GetTransform(), TransformKind::Rect);
        SceneObject* normal =
            SceneObject::Create("normal", root->GetTransform()->Find("content/spin"), TransformKind::Rect);
        // The wheel goes in before the hub component, so it is already in the hierarchy when the
        // hub starts and initialises its parts.
        wheel = normal->AddComponent<FakeWheel>();
        hub = root->AddComponent<GlimraSceneManager>();
        Step(2);
    }

    bool PageShown(const char* page) const {
        // Reads the page's own active flag, not whether its parents are active too.
        return root->GetTransform()->Find(std::string("content/") + page)->GetSceneObject()->ActiveSelf();
    }
    GlimraNavBtn* Nav(int i) const {
        return root->GetTransform()
            ->Find("bottom/nav_" + std::to_string(i))
            ->GetSceneObject()
            ->GetComponent<GlimraNavBtn>();
    }
    void Press(int i) {
        // Runs the click listeners directly and steps no frame, so the tests expect the page to
        // have changed by the time this returns.
        root->GetTransform()
            ->Find("bottom/nav_" + std::to_string(i))
            ->GetSceneObject()
            ->GetComponent<Engine::Button>()
            ->onClick.Invoke();
    }

    // `spinRows` home-spin cards and the three offer timers, every one ready.
    void FillTables() {
        TorviGame::GameData& data = *TorviGame::GameData::Instance();
        for (int i = 0; i < spinRows; ++i) {
            auto row = std::make_unique<GlimHomeSpinData>();
            row->id = "h" + std::to_string(i);
            data.glimHomeSpinDataList.push_back(std::move(row));
        }
        int id = 0;
        for (const char* name : {"spin_card_refresh", "new_spin_card", "scratch_card_refresh"}) {
            auto timer = std::make_unique<ClaimTimerData>();
            timer->id = std::to_string(id++), timer->timerName = name, timer->period = 3600,
            timer->startAvailable = 1;
            data.claimTimerDataList.push_back(std::move(timer));
        }
        // Both services are initialised after the timer rows are added, so the timers can be found
        // by name afterwards.
        TorviGame::TimeManager::Instance()->Init();
        TorviGame::ClaimTimerHelper::Instance()->Init();
    }

    // Read in SetUp, which googletest calls after the constructor; a derived fixture must
    // therefore set it in its constructor.
    int spinRows = 0;
    Engine::SceneObject* root = nullptr;
    GlimraSceneManager* hub = nullptr;
    FakeWheel* wheel = nullptr;
};

TEST_F(GlimraSceneManagerTest, TheBottomBarShowsOnePageAndIsRefusedWhileAWheelRolls) {
    ASSERT_TRUE(hub->Initialised());
    EXPECT_EQ(wheel->hub, hub) << "the part was initialised by the hub";
    EXPECT_EQ(hub->CurrentPage(), kHubHomeSpinPage);
    EXPECT_TRUE(PageShown("home"));
    EXPECT_FALSE(PageShown("spin"));
    EXPECT_TRUE(Nav(0)->Selected());
    EXPECT_FLOAT_EQ(Nav(0)->GetTransform()->LocalPosition().y, GlimraNavBtn::kSelectedY);
    EXPECT_FLOAT_EQ(Nav(1)->GetTransform()->LocalPosition().y, GlimraNavBtn::kDeselectedY);

    Press(kHubSpinGamePage);
    EXPECT_EQ(hub->CurrentPage(), kHubSpinGamePage);
    EXPECT_TRUE(PageShown("spin"));
    EXPECT_FALSE(PageShown("home"));
    EXPECT_TRUE(Nav(kHubSpinGamePage)->Selected());
    EXPECT_FALSE(Nav(0)->Selected());
    EXPECT_FALSE(Nav(0)->GetTransform()->Find("front")->GetSceneObject()->ActiveSelf());

    wheel->rolling = true;
    // Each page is tried through its button and then by calling the hub itself, so a refusal that
    // lived only in the button would be caught. The spin page is left out because it is already
    // open and a press on it would prove nothing.
    for (int page : {0, 1, 3, 4}) {
        Press(page);
        hub->OnNavigateBtnClick(page);
        EXPECT_EQ(hub->CurrentPage(), kHubSpinGamePage) << "page " << page << " while the wheel turns";
        EXPECT_TRUE(PageShown("spin"));
    }
    // The same kind of press works again once the wheel stops, so the refusal follows the rolling
    // state and does not stick.
    wheel->rolling = false;
    Press(kHubLottoPage);
    EXPECT_EQ(hub->CurrentPage(), kHubLottoPage);
    EXPECT_TRUE(PageShown("lotto"));
}

TEST_F(GlimraSceneManagerTest, TheTickRunsEverySecondAndTicksTheParts) {
    // Three whole seconds give three ticks; the extra 0.05 s keeps the third from being missed
    // through rounding of the frame steps.
    Advance(3.05f);
    EXPECT_EQ(wheel->ticks, 3);
}

// Tells two failures apart by their log text: a known field with no template set, as on this bare
// hub, and a field name the hub does not have. Both return null.
TEST_F(GlimraSceneManagerTest, ATemplateFieldThatNamesNothingIsLoggedAndGivesNone) {
    Engine::Log::Clear();
    EXPECT_EQ(hub->ViewTemplate("winViewPrefab"), nullptr);
    EXPECT_GE(Engine::Log::Count("names no template"), 1);
    EXPECT_EQ(hub->ViewTemplate("noSuchPrefab"), nullptr);
    EXPECT_GE(Engine::Log::Count("no template field"), 1);
}

class ShortSpinTableTest : public GlimraSceneManagerTest {
protected:
    // Runs after the base member is initialised to 0 and before SetUp reads it, so the hub starts
    // with five rows.
    ShortSpinTableTest() { spinRows = 5; }
};

TEST_F(ShortSpinTableTest, FewerRowsThanAnOfferDealEveryRowAndAnExtraCardWaitsForAFreeRow) {
    const auto& offer = hub->ChoosenSpinDataList();
    ASSERT_EQ(offer.size(), 5u) << "a table shorter than the offer deals what there is";
    for (const GlimHomeSpinData* row : offer) {
        EXPECT_EQ(row->Choose(), 1) << row->id;
        EXPECT_EQ(row->FreeSpin(), 1) << row->id;
    }
    auto* extra = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer("new_spin_card");
    // The stamp is taken while the extra-card timer is ready. The next 2.05 s cover two hub ticks
    // that could claim it, but all five rows are already dealt, so the offer must stay at five and
    // the stamp must not move.
    const int64_t stamp = extra->LastTimeStamp();
    Advance(2.05f);
    EXPECT_EQ(hub->ChoosenSpinDataList().size(), 5u);
    EXPECT_EQ(hub->NewSpinCardLeftSeconds(), 0);
    extra->Refresh();
    EXPECT_EQ(extra->LastTimeStamp(), stamp) << "no card to add: the timer is not claimed";
}

}  // namespace
