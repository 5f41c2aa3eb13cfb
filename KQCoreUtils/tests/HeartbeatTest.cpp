/*
 * Counts heartbeats in hand-sent timer events, so all but the first test need no real time. The
 * fixture creates the heartbeat before a client registers and destroys it after the clients of the
 * test body are gone. Each client appends its letter to the fixture's string and Tick closes each
 * tick with a dot, so "ba.cda." means b then a in one tick, and c, d, a in the next.
 */
#include <KQHarnessTest.h>
#include <KQHeartbeat.h>

namespace {

class Heartbeat : public KQTest::HarnessTest_c
{
protected:
    /// Writes its name into the fixture's record at each beat.
    struct Client_c : KQHeartbeatIFace_c
    {
        Client_c(Heartbeat& test, char name, unsigned int period) : beats(test.beats), name(name)
        {
            EXPECT_TRUE(RegisterForHeartbeat(period));
        }

        void Beat() override
        {
            beats += name;
            if (onBeat)
                onBeat();
        }

        using KQHeartbeatIFace_c::SetAcceptBeat;
        std::string& beats;
        char name;
        std::function<void()> onBeat;
    };

    Heartbeat() { KQHeartbeat_c::CreateInstance(); }
    ~Heartbeat() override { KQHeartbeat_c::DestroyInstance(); }

    /// The beats of the next ticks, each tick closed by a dot.
    std::string Tick(int count)
    {
        for (int i = 0; i < count; ++i) {
            QTimerEvent tick(0);
            // Delivered synchronously, so all beats of the tick are recorded before the dot.
            QCoreApplication::sendEvent(KQHeartbeat_c::GetInstance(), &tick);
            beats += '.';
        }
        // Empties the record, so the next call reports only its own ticks.
        return std::exchange(beats, {});
    }

    std::string beats;
};

TEST_F(Heartbeat, BeatsFromTheEventLoop)
{
    const Client_c client(*this, 'a', 100);
    EXPECT_TRUE(KQTest::WaitFor([&] { return beats.size() >= 2; }));
}

TEST_F(Heartbeat, RoundsPeriodsDownToTicksWithinTheLimits)
{
    // A tick counts 100: 250 rounds down to 2 ticks and beats in ticks 2, 4, 6, 8 and 10. The
    // limits are 1 and 10 ticks, so 0 beats in every tick and 5000 only in the tenth.
    const std::pair<unsigned int, const char*> cases[] = {{0, "a.a.a.a.a.a.a.a.a.a."},
                                                          {199, "a.a.a.a.a.a.a.a.a.a."},
                                                          {250, ".a..a..a..a..a."},
                                                          {5000, ".........a."}};
    for (const auto& [period, expected] : cases) {
        const Client_c client(*this, 'a', period);
        EXPECT_EQ(Tick(10), expected) << period;
    }
}

TEST_F(Heartbeat, ClientsOfOnePeriodBeatTogetherAndTheFastestLast)
{
    const Client_c a(*this, 'a', 100), c(*this, 'c', 300), b(*this, 'b', 200);
    EXPECT_EQ(Tick(1), "a.");

    const Client_c d(*this, 'd', 300);
    // d registered after tick 1 but joins the rhythm of c, so it first beats in tick 3 and not in
    // tick 4.
    EXPECT_EQ(Tick(5), "ba.cda.ba.a.bcda.");
}

TEST_F(Heartbeat, AClientKeepsItsPlaceWhileItPausesOrRegistersAgain)
{
    Client_c client(*this, 'a', 200);
    client.RegisterForHeartbeat(100);
    EXPECT_EQ(client.GetFrequency(), 100u);

    client.SetAcceptBeat(false);
    EXPECT_EQ(Tick(3), "...");
    client.SetAcceptBeat(true);
    // The second registration changed what GetFrequency returns, not the rhythm: the client still
    // beats every second tick, here ticks 4 and 6.
    EXPECT_EQ(Tick(3), "a..a.");
}

TEST_F(Heartbeat, ABeatMayUnregisterClientsOrEndTheHeartbeat)
{
    Client_c a(*this, 'a', 100);
    auto b = std::make_unique<Client_c>(*this, 'b', 100);
    Client_c c(*this, 'c', 100), d(*this, 'd', 100);
    a.onBeat = [&] {
        a.UnregisterForHeartbeat();
        b.reset();
    };
    // b was due in the first tick too, but a destroys it before its turn, so the walk over the
    // clients must notice the change.
    EXPECT_EQ(Tick(2), "acd.cd.");

    // d must not beat after c has ended the heartbeat in the same tick. The fixture's destructor
    // then calls DestroyInstance a second time.
    c.onBeat = KQHeartbeat_c::DestroyInstance;
    EXPECT_EQ(Tick(1), "c.");
    EXPECT_FALSE(d.RegisterForHeartbeat(100));
}

TEST_F(Heartbeat, AClientLeavesWhenItIsDestroyed)
{
    struct Forgetful_c : KQHeartbeatIFace_c
    {
        void Beat() override { ADD_FAILURE() << "A destroyed client beat."; }
    };
    auto forgetful = std::make_unique<Forgetful_c>();
    EXPECT_TRUE(forgetful->RegisterForHeartbeat(100));
    Client_c a(*this, 'a', 100);
    auto dueLater = std::make_unique<Forgetful_c>();
    EXPECT_TRUE(dueLater->RegisterForHeartbeat(100));
    forgetful.reset();
    a.onBeat = [&] { dueLater.reset(); };

    EXPECT_EQ(Tick(2), "a.a.");
}

TEST_F(Heartbeat, AClientOlderThanTheHeartbeatCannotRegister)
{
    KQHeartbeat_c::DestroyInstance();
    // Constructed while no heartbeat exists, which is what bars it later. The refused period is
    // remembered all the same.
    struct : KQHeartbeatIFace_c
    {
        void Beat() override {}
    } client;
    KQHeartbeat_c::CreateInstance();

    EXPECT_FALSE(client.RegisterForHeartbeat(300));
    EXPECT_FALSE(client.UnregisterForHeartbeat());
    EXPECT_EQ(client.GetFrequency(), 300u);
}

} // namespace
