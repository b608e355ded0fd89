/*
 * Checks an event bus that hands a std::any payload to the listeners registered under an event id.
 * The first fixture gives every test its own bus and a list of calls, so the tests compare who ran
 * and in which order, along with the warnings in the engine log. The second adds a running world
 * and records the game time of deliveries, for notifications that wait on an owner component. Log
 * and time scale are shared by the process, so the fixtures set them back between tests.
 */
#include "framework/TorviEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ValueChangedArgs.h"

using namespace TorviGame;

namespace {

// Compared with the whole message, so any change to the wording in the bus must be made here too.
const std::string kRemoveWarning = "移除时间回调失败，字典中无此类型事件";

// Warnings logged since the fixture started, in order.
std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    // Reads the global history, so a Log::Clear() in the middle of a test starts the collection
    // afresh.
    for (const Engine::LogEntry& entry : Engine::Log::History())
        if (entry.level == Engine::LogLevel::Warning) found.push_back(entry.message);
    return found;
}

// A bus of its own per test, and a log of which listener ran, in order.
class TorviEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::Clear();
    }

    // Each call makes a listener with an identity of its own, even for an equal name. A test that
    // wants to remove one must keep the returned handler. The handler holds a pointer to the
    // fixture and must not run after it is gone.
    TorviEventHandler Recorder(std::string name) {
        return [this, name](const std::any&) { calls.push_back(name); };
    }

    TorviEventManager bus;
    std::vector<std::string> calls;
};

TEST_F(TorviEventManagerTest, DeliversPayloadToEveryListenerInRegistrationOrder) {
    ValueChangedArgs<int32_t> received;
    bus.AddListener(TorviEventType::CoinChanged, Recorder("a"));
    bus.AddListener(TorviEventType::CoinChanged, [&](const std::any& data) {
        // any_cast needs the exact type that was published and throws std::bad_any_cast for any
        // other, even a convertible one.
        received = std::any_cast<ValueChangedArgs<int32_t>>(data);
        calls.push_back("b");
    });
    bus.AddListener(TorviEventType::CoinChanged, Recorder("c"));
    // Registered under another id, so its name must not turn up in the calls.
    bus.AddListener(TorviEventType::MoneyChanged, Recorder("other id"));

    bus.Notify(TorviEventType::CoinChanged, ValueChangedArgs<int32_t>{10, 25});

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(received.startValue, 10);
    EXPECT_EQ(received.endValue, 25);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(TorviEventManagerTest, DuplicateRegistrationsAreCalledOncePerRegistration) {
    TorviEventHandler a = Recorder("a");
    bus.AddListener(TorviEventType::CoinChanged, a);
    bus.AddListener(TorviEventType::CoinChanged, a);
    bus.Notify(TorviEventType::CoinChanged, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));

    calls.clear();
    // One removal takes out one registration: of the two, one is left and runs once.
    bus.RemoveListener(TorviEventType::CoinChanged, a);
    bus.Notify(TorviEventType::CoinChanged, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(TorviEventManagerTest, RemoveTakesOutTheMostRecentRegistration) {
    TorviEventHandler a = Recorder("a");
    bus.AddListener(TorviEventType::CoinChanged, a);
    bus.AddListener(TorviEventType::CoinChanged, Recorder("b"));
    bus.AddListener(TorviEventType::CoinChanged, a);

    // From a, b, a the last entry goes and a, b remains. Removing the first match instead would
    // leave b, a, which the order check below would catch.
    bus.RemoveListener(TorviEventType::CoinChanged, a);
    bus.Notify(TorviEventType::CoinChanged, {});

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

// Handlers are matched by identity and not by what they do. A copy counts as the same listener,
// while a second handler built from the same lambda does not.
TEST_F(TorviEventManagerTest, RemovingAnUnregisteredHandlerChangesNothing) {
    auto body = [this](const std::any&) { calls.push_back("x"); };
    TorviEventHandler added = body;
    TorviEventHandler madeAgain = body;  // same lambda, yet another listener
    TorviEventHandler copy = added;
    bus.AddListener(TorviEventType::CoinChanged, added);

    bus.RemoveListener(TorviEventType::CoinChanged, madeAgain);
    EXPECT_EQ(bus.ListenerCount(TorviEventType::CoinChanged), 1);
    // The id still has a listener, and a handler that is not among them is passed over in silence.
    // The warning is kept for ids that have no listeners at all.
    EXPECT_TRUE(Warnings().empty());

    bus.RemoveListener(TorviEventType::CoinChanged, copy);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::CoinChanged));
}

TEST_F(TorviEventManagerTest, IdWithoutListenersIsGoneAndRemovingAgainWarns) {
    TorviEventHandler a = Recorder("a");
    bus.AddListener(TorviEventType::MoneyChanged, a);
    bus.RemoveListener(TorviEventType::MoneyChanged, a);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::MoneyChanged));
    EXPECT_TRUE(Warnings().empty());

    // The first removal took the last listener and with it the id, so this one finds no entry and
    // warns.
    bus.RemoveListener(TorviEventType::MoneyChanged, a);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{kRemoveWarning}));

    bus.AddListener(TorviEventType::Iap_Event, a);
    bus.AddListener(TorviEventType::Iap_Event, Recorder("b"));
    bus.RemoveAllListener(TorviEventType::Iap_Event);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::Iap_Event));
}

TEST_F(TorviEventManagerTest, NotifyWithoutListenersWarnsWithTheIdNameAndIsLost) {
    struct Case {
        TorviEventType id;
        std::string warning;
    };
    // The warning carries the name of the id; 42 has no name here and is written as its number.
    const Case cases[] = {
        {TorviEventType::CoinChanged, "发送事件： CoinChanged 通知失败，无监听者"},
        {TorviEventType::MoneyChanged, "发送事件： MoneyChanged 通知失败，无监听者"},
        {TorviEventType::Iap_Event, "发送事件： Iap_Event 通知失败，无监听者"},
        {TorviEventType::ROTATE_SLOW_START, "发送事件： ROTATE_SLOW_START 通知失败，无监听者"},
        {static_cast<TorviEventType>(42), "发送事件： 42 通知失败，无监听者"},
    };
    // Keeps the bus from being empty, which shows that the check is made per id.
    bus.AddListener(TorviEventType::SceneLoadingStart, Recorder("other id"));
    for (const Case& c : cases) {
        Engine::Log::Clear();
        bus.Notify(c.id, 5);
        EXPECT_EQ(Warnings(), (std::vector<std::string>{c.warning}));
    }
    // A listener that arrives later does not receive the lost event.
    bus.AddListener(TorviEventType::CoinChanged, Recorder("late"));
    EXPECT_TRUE(calls.empty());
}

// Listeners may change the registrations while they are being called. The first round runs over
// [self, removed] as it stood at the start, although the bus holds only [added] by the time self
// returns. The second round sees that new list.
TEST_F(TorviEventManagerTest, DeliveryUsesTheListAsItWasWhenNotifyBegan) {
    TorviEventHandler added = Recorder("added");
    TorviEventHandler removed = Recorder("removed");
    // Declared before it is assigned, because the lambda refers to the variable itself. The bus
    // holds a copy, which still matches in RemoveListener since copies share their identity.
    TorviEventHandler self;
    self = [&](const std::any&) {
        calls.push_back("self");
        bus.RemoveListener(TorviEventType::CoinChanged, self);  // the running listener removes itself
        bus.RemoveListener(TorviEventType::CoinChanged, removed);
        bus.AddListener(TorviEventType::CoinChanged, added);
    };
    bus.AddListener(TorviEventType::CoinChanged, self);
    bus.AddListener(TorviEventType::CoinChanged, removed);

    bus.Notify(TorviEventType::CoinChanged, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "removed"}));

    calls.clear();
    bus.Notify(TorviEventType::CoinChanged, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// The bus does not catch exceptions: the first one ends the round, listeners further down are not
// called, and the publisher has to deal with it.
TEST_F(TorviEventManagerTest, FailingListenerStopsDeliveryAndReachesThePublisher) {
    TorviEventHandler failing = [this](const std::any&) {
        calls.push_back("failing");
        throw std::runtime_error("listener broke");
    };
    bus.AddListener(TorviEventType::CoinChanged, Recorder("before"));
    bus.AddListener(TorviEventType::CoinChanged, failing);
    bus.AddListener(TorviEventType::CoinChanged, Recorder("after"));

    EXPECT_THROW(bus.Notify(TorviEventType::CoinChanged, {}), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "failing"}));

    // The bus is intact: without the failing listener the rest is delivered.
    calls.clear();
    // The throw has not unregistered anything, so the handler must be removed by hand before the
    // next round can reach "after".
    bus.RemoveListener(TorviEventType::CoinChanged, failing);
    bus.Notify(TorviEventType::CoinChanged, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

// A std::function without a target would throw when called, so it is turned away at registration
// with an error instead of at the next Notify().
TEST_F(TorviEventManagerTest, EmptyHandlerIsRefused) {
    bus.AddListener(TorviEventType::CoinChanged, TorviEventHandler{});
    EXPECT_FALSE(bus.HasListeners(TorviEventType::CoinChanged));
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);
}

// A bus on a running engine: an owner component to host the delayed notifications, frames of 1/60 s,
// and the game time of every delivery.
class TorviEventManagerDelayTest : public TorviEventManagerTest {
protected:
    // Has no behaviour; it only gives the notifications a component to belong to.
    struct Host : Engine::Component {};

    void SetUp() override {
        TorviEventManagerTest::SetUp();
        world = std::make_unique<Engine::World>();
        bus.AddListener(TorviEventType::CoinChanged, [this](const std::any& data) {
            // The payload must be published as a plain int, as 7 is in the tests below.
            EXPECT_EQ(std::any_cast<int>(data), 7);
            deliveredAt.push_back(Engine::Time::GameTime());
        });
    }
    void TearDown() override {
        // The time scale is global and one case leaves it at another value, which would slow down
        // later suites.
        Engine::Time::SetTimeScale(1);
        // Ends the owners and their waiting notifications while the bus, a member of the base
        // fixture, still exists.
        world.reset();
    }

    Host* NewOwner(const std::string& name) {
        return Engine::SceneObject::Create(name)->AddComponent<Host>();
    }

    std::unique_ptr<Engine::World> world;
    std::vector<double> deliveredAt;
};

TEST_F(TorviEventManagerDelayTest, DeliversAfterTheDelayInGameTimeUnlessTheOwnerEndsFirst) {
    enum class Interrupt { None, DestroyOwner, DeactivateOwner };
    struct Case {
        const char* name;
        float delay;          // seconds of game time
        float timeScale;      //
        Interrupt interrupt;  // done to the owner 0.25 s of real time after the call
        double quietUntil;    // real seconds after the call without a delivery
        bool delivered;       // whether it arrives within 2 s of real time
    };
    // The wait counts in game time, so 0.5 s at half speed takes 0.5 / 0.5 = 1 s of real time. The
    // quiet limits of 0.45 and 0.95 stay 0.05 s, or three frames, below the due time. Interrupted
    // cases stay quiet for the full 2 s.
    const Case cases[] = {
        {"no delay", 0.0f, 1, Interrupt::None, 0, true},
        {"negative delay", -1.0f, 1, Interrupt::None, 0, true},
        {"half a second", 0.5f, 1, Interrupt::None, 0.45, true},
        {"half speed doubles the wait", 0.5f, 0.5f, Interrupt::None, 0.95, true},
        {"owner destroyed while waiting", 0.5f, 1, Interrupt::DestroyOwner, 2, false},
        {"owner deactivated while waiting", 0.5f, 1, Interrupt::DeactivateOwner, 2, false},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliveredAt.clear();
        Engine::Time::SetTimeScale(c.timeScale);
        Host* owner = NewOwner(c.name);
        Engine::Ref<Engine::SceneObject> object(owner->GetSceneObject());
        double gameStart = Engine::Time::GameTime();

        bus.NotifyDelay(TorviEventType::CoinChanged, 7, owner, c.delay);
        if (c.delay <= 0) {
            EXPECT_EQ(deliveredAt.size(), 1u) << "a delay of 0 or less delivers before returning";
            // No frame has run yet, so the delivery came from the call itself and there is nothing
            // left to wait for.
            continue;
        }
        EXPECT_TRUE(deliveredAt.empty());

        bool interrupted = false;
        for (double elapsed = 0; elapsed < 2.0; elapsed += kFrame) {
            // Comes before the frame and halfway through the 0.5 s wait, so the notification is
            // still pending when the owner ends.
            if (!interrupted && elapsed >= 0.25) {
                interrupted = true;
                if (c.interrupt == Interrupt::DestroyOwner) Engine::SceneObject::Destroy(object.Get());
                if (c.interrupt == Interrupt::DeactivateOwner) object->SetActive(false);
            }
            world->Frame(kFrame);
            // Looks only at frames that end within the quiet time; a delivery in a later frame is
            // allowed.
            if (elapsed + kFrame <= c.quietUntil) {
                ASSERT_TRUE(deliveredAt.empty()) << "early at " << elapsed;
            }
        }
        if (c.interrupt == Interrupt::DeactivateOwner) {
            object->SetActive(true);  // waking up again does not revive the dropped notification
            // 60 frames are a full second, twice the delay, so a wait that had merely been paused
            // would show up here.
            for (int frame = 0; frame < 60; ++frame) world->Frame(kFrame);
        }

        ASSERT_EQ(deliveredAt.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            // Game time is compared with the delay directly, whatever the time scale. The small
            // tolerance takes up float rounding.
            EXPECT_GE(deliveredAt[0] - gameStart, c.delay - 1e-4);
        }
    }
}

// A delay of 0 normally delivers inside the call, but the owner is checked before that. An
// inactive owner gives a warning and a null owner an error.
TEST_F(TorviEventManagerDelayTest, OwnerThatCannotHostARoutineSendsNothing) {
    Host* inactive = NewOwner("inactive");
    inactive->GetSceneObject()->SetActive(false);
    bus.NotifyDelay(TorviEventType::CoinChanged, 7, inactive, 0.0f);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Warning), 1);

    bus.NotifyDelay(TorviEventType::CoinChanged, 7, nullptr, 0.0f);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);

    // One frame more, to show that neither call left something queued.
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(deliveredAt.empty());
}

TEST(TorviEventManagerInstanceTest, InstanceIsOneBusForTheProcess) {
    EXPECT_NE(TorviEventManager::Instance(), nullptr);
    EXPECT_EQ(TorviEventManager::Instance(), TorviEventManager::Instance());
}

}  // namespace
