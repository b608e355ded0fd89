/*
 * Pins down how ResourceManager and its pools make, hand out, take back and drop objects. A pool
 * is found by its template's name or path and keeps its spares, inactive, on a stack under a
 * holder object. Most expected numbers follow from three rules: a pool starts with one object more
 * than asked for, it grows before a take that finds a single spare, and the spare returned last
 * leaves first. Counters in a test component show when objects are initialised and reset.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/ResourceManager.h"
#include "support/EngineFixture.h"
#include "ui/RegisterUiComponents.h"

using namespace TorviGame;

namespace {

// Kept outside the class because the pool creates the items itself. They run on across tests, so
// SetUp sets them back to zero.
int inits = 0;
int resets = 0;

// Registered by name in SetUp, so that a template's JSON or the type argument of GetObjectFromPool
// can ask for it.
class CountingItem : public PoolObject {
public:
    void Init() override { ++inits; }
    void Reset() override { ++resets; }
};

class PoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents(runtime->Types());
        runtime->Types().Add<CountingItem>("CountingItem");
        inits = resets = 0;
        coin = Template("Coin", R"([{ "type": "CountingItem" }])");
    }
    static std::shared_ptr<Engine::Template> Template(const std::string& name,
                                                      const std::string& components) {
        return Engine::Template::Parse(R"({ "name": ")" + name + R"(", "components": )" + components + "}",
                                       "test/" + name);
    }
    ResourceManager& Manager() { return *ResourceManager::Instance(); }
    // Call this only while the pool exists: FindPool gives null for an unknown or cleared name,
    // and the result is dereferenced unchecked.
    Pool& CoinPool() { return *Manager().FindPool("Coin"); }
    // Counts spares and objects handed out alike, as a taken object stays under the holder until
    // someone gives it another parent.
    int ObjectsOf(Pool& pool) { return pool.RootObj()->ChildCount(); }

    std::shared_ptr<Engine::Template> coin;
};

}  // namespace

TEST_F(PoolTest, FirstGetMakesTheAskedSizePlusOneAndHandsOutOne) {
    Engine::SceneObject* taken = Manager().Get(coin, true, 10);
    ASSERT_NE(taken, nullptr);
    Pool& pool = CoinPool();
    EXPECT_EQ(ObjectsOf(pool), 11);
    EXPECT_EQ(pool.SpareCount(), 10);
    EXPECT_EQ(pool.objectsInUse, 1);
    EXPECT_EQ(pool.inflationType, PoolInflationType::INCREMENT);
    EXPECT_EQ(inits, 11) << "Init once per object made";
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_FALSE(taken->GetComponent<PoolObject>()->isPooled);
    EXPECT_EQ(taken->Name(), "Coin");
    EXPECT_EQ(pool.RootObj()->GetSceneObject()->Name(), "CoinPool");
    // The taken object has left this stack, so the loop sees the ten spares only.
    for (auto& spare : pool.availableObjStack) {
        EXPECT_FALSE(spare->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(spare->isPooled);
        EXPECT_EQ(spare->poolName, "Coin");
    }
}

// Traced for DOUBLE: the first take leaves one spare. The second finds one in use and one spare,
// adds two to make four objects, and leaves two spares. The third needs no growth and leaves one.
// The fourth adds 3 + 1, which makes eight objects, and leaves four spares.
TEST_F(PoolTest, TakingKeepsTwoSparesAheadAndGrowsByTheInflationType) {
    struct Case {
        PoolInflationType type;
        int takes, objectsMade, sparesLeft;
    };
    const Case cases[] = {
        {PoolInflationType::INCREMENT, 1, 2, 1},  // two spares: no growth
        {PoolInflationType::INCREMENT, 2, 3, 1},  // one spare: grows by one first
        {PoolInflationType::DOUBLE, 1, 2, 1},
        {PoolInflationType::DOUBLE, 2, 4, 2},  // grows by in use (1) + spare (1)
        {PoolInflationType::DOUBLE, 3, 4, 1},
        {PoolInflationType::DOUBLE, 4, 8, 4},  // grows by 3 + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.takes));
        Manager().InitPool("Coin", 1, c.type, "", coin);
        EXPECT_EQ(CoinPool().SpareCount(), 2) << "size 1 gives two spares";
        for (int i = 0; i < c.takes; ++i) EXPECT_NE(Manager().GetObjectFromPool("Coin"), nullptr);
        EXPECT_EQ(ObjectsOf(CoinPool()), c.objectsMade);
        EXPECT_EQ(CoinPool().SpareCount(), c.sparesLeft);
        EXPECT_EQ(CoinPool().objectsInUse, c.takes);
        // Each case sets up the pool under the same name, so the old one has to go first.
        Manager().ClearPool("Coin");
    }
}

TEST_F(PoolTest, TheLastReturnedSpareIsTakenFirst) {
    // Size 3 gives four spares, enough that no take in this test finds a single one and no new
    // object mixes into the order.
    Manager().InitPool("Coin", 3, PoolInflationType::INCREMENT, "", coin);
    Engine::SceneObject* a = Manager().GetObjectFromPool("Coin");
    Engine::SceneObject* b = Manager().GetObjectFromPool("Coin");
    Manager().ReturnObjectToPool(a);
    Manager().ReturnObjectToPool(b);
    EXPECT_EQ(Manager().GetObjectFromPool("Coin"), b);
    EXPECT_EQ(Manager().GetObjectFromPool("Coin"), a);
}

TEST_F(PoolTest, ReturningTwiceCountsTwiceButParksOnce) {
    Engine::SceneObject* taken = Manager().Get(coin, true, 2);
    int spares = CoinPool().SpareCount();
    // Size 2 made three objects and left two spares. Every return lowers objectsInUse, from 1 to 0
    // and then to -1, but only the first one adds a spare and calls Reset.
    Manager().ReturnObjectToPool(taken);
    Manager().ReturnObjectToPool(taken);
    EXPECT_EQ(CoinPool().objectsInUse, -1);
    EXPECT_EQ(CoinPool().SpareCount(), spares + 1);
    EXPECT_EQ(resets - 3, 1) << "Reset on parking: three at creation, then once";
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_TRUE(taken->GetComponent<PoolObject>()->isPooled);
}

TEST_F(PoolTest, AnObjectOfAnotherPoolIsRefusedAndChangesNothing) {
    Engine::SceneObject* taken = Manager().Get(coin, true, 2);
    Manager().Get(Template("Gem", R"([{ "type": "CountingItem" }])"), true, 2);
    Pool& gems = *Manager().FindPool("Gem");
    int gemSpares = gems.SpareCount();

    // Called on the pool itself, because the manager's version takes only the object and gives no
    // way to name a wrong pool. The message lists the object's own pool first and the refusing
    // pool second.
    gems.ReturnObjectToPool(taken->GetComponent<PoolObject>());
    EXPECT_EQ(Engine::Log::Count("Trying to add object to incorrect pool Coin Gem"), 1);
    EXPECT_EQ(gems.SpareCount(), gemSpares);
    EXPECT_EQ(gems.objectsInUse, 1);
    EXPECT_EQ(CoinPool().objectsInUse, 1);
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_FALSE(taken->GetComponent<PoolObject>()->isPooled);
}

TEST_F(PoolTest, MissingPoolsAndTemplatesGiveNothing) {
    EXPECT_EQ(Manager().GetObjectFromPool("Prefab/none"), nullptr) << "no pool, no autoCreate";
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);

    // With autoCreate the manager tries to load a template from the path. When that fails it logs
    // the problem, returns null and leaves no pool behind under the name.
    EXPECT_EQ(Manager().GetObjectFromPool("Prefab/none", true, 1), nullptr);
    EXPECT_GE(Engine::Log::Count("no template for the pool \"Prefab/none\""), 1);
    EXPECT_EQ(Manager().FindPool("Prefab/none"), nullptr);

    // Drops the messages of the failed load, so that the check below sees only what returning the
    // stray object would log.
    Engine::Log::Clear();
    Manager().ReturnObjectToPool(Engine::SceneObject::Create("stray"));
    EXPECT_EQ(Engine::Log::History().size(), 0u) << "objects without a PoolObject are ignored";
}

TEST_F(PoolTest, PathPoolsLoadTheirTemplateAndCopiesGetTheAskedPoolObjectType) {
    // The template has no components at all, so a CountingItem found on any object can only come
    // from the type name passed below.
    WriteData("Prefab/plain.json", R"({ "name": "plain" })");
    Engine::SceneObject* taken = Manager().GetObjectFromPool("Prefab/plain", true, 1, "CountingItem");
    ASSERT_NE(taken, nullptr);
    Pool& pool = *Manager().FindPool("Prefab/plain");
    // Size 1 makes two objects and the first take leaves one spare. Each further take then adds
    // one, which gives 2 + 3 = 5 objects.
    for (int i = 0; i < 3; ++i) Manager().GetObjectFromPool("Prefab/plain");  // grows by copying spares
    EXPECT_EQ(ObjectsOf(pool), 5);
    EXPECT_EQ(inits, 5);
    // Goes through all five, taken or spare, since the objects made by growth need the component
    // and the pool name as much as the first two.
    for (int i = 0; i < pool.RootObj()->ChildCount(); ++i) {
        auto* item = pool.RootObj()->GetChild(i)->GetSceneObject()->GetComponent<CountingItem>();
        ASSERT_NE(item, nullptr) << "object " << i;
        EXPECT_EQ(item->poolName, "Prefab/plain");
    }
}

TEST_F(PoolTest, ReturnTransformParksTheObjectUnderItsHolderAgain) {
    Engine::SceneObject* user = Engine::SceneObject::Create("user");
    Engine::SceneObject* taken = Manager().Get(coin, true, 1);
    // Moves the object out from under the holder, as a user of the pool would. Returning it has to
    // undo that too, and not just switch it off.
    taken->GetTransform()->SetParent(user->GetTransform());
    Manager().ReturnTransformToPool(taken->GetTransform());
    EXPECT_EQ(taken->GetTransform()->Parent(), CoinPool().RootObj());
    EXPECT_EQ(user->GetTransform()->ChildCount(), 0);
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(CoinPool().objectsInUse, 0);
}

TEST_F(PoolTest, TheManagerIsFarAwayAndItsPoolsSurviveSceneLoadsUntilCleared) {
    Engine::Scenes::Register("Other", [](Engine::Scene&) {});
    ResourceManager* manager = &Manager();
    EXPECT_EQ(manager->GetSceneObject()->Name(), "ResourceManager");
    EXPECT_EQ(manager->GetTransform()->Position(), glm::vec3(10000, 10000, 10000));
    Manager().Get(coin, true, 2);
    // A Ref turns false once its object is destroyed, so it can still be asked after the pool
    // itself is gone.
    Engine::Ref<Engine::SceneObject> holder = CoinPool().rootObj;
    Engine::Scenes::Load("Other");
    Step();
    EXPECT_EQ(&Manager(), manager);
    EXPECT_TRUE(holder);
    EXPECT_EQ(CoinPool().SpareCount(), 2);

    // An empty component list is enough for a pool. This second pool shows that clearing by name
    // leaves the others alone.
    Manager().Get(Template("Gem", "[]"), true, 1);
    Manager().ClearPool("Coin");
    EXPECT_EQ(Manager().FindPool("Coin"), nullptr);
    EXPECT_NE(Manager().FindPool("Gem"), nullptr);
    // The pool's entry is gone right after ClearPool, but its holder object is checked only after
    // a frame has run.
    Step();
    EXPECT_FALSE(holder) << "the holder goes with its spares";
    Manager().ClearPool();
    EXPECT_TRUE(Manager().poolDict.empty());
}
