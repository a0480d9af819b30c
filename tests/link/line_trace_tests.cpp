// The trace of a transfer: every byte the simulator took from the line and every
// byte it sent, in order, with the direction, a timestamp that never goes back
// and the step of the exchange.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/line_trace.h"
#include "link/link_harness.h"
#include "link/radio_transfer.h"
#include "link/unit_link.h"
#include "sim/unit_sim.h"

namespace fs = std::filesystem;

namespace {

// The device's end, recording what the simulator takes and sends.
class RecordingSimPort : public SimPort {
public:
    explicit RecordingSimPort(SimPort& inner) : inner_(inner) {}
    int get(int timeout_ms) override
    {
        const int c = inner_.get(timeout_ms);
        // A negative result is a timeout or a stop, not a character, so it is left out of the
        // record.
        if (c >= 0) taken.push_back(static_cast<std::uint8_t>(c));
        return c;
    }
    void send(std::uint8_t c) override
    {
        sent.push_back(c);
        inner_.send(c);
    }
    void stop() override { inner_.stop(); }
    bool stopped() const override { return inner_.stopped(); }

    std::vector<std::uint8_t> taken, sent;

private:
    SimPort& inner_;
};

// byte stays -1 on an entry that carries no character, such as the one for the flush itself.
struct TraceEntry {
    long long ns = 0;
    std::string port, direction;
    int byte = -1;
    bool flushed = false;
    std::string step;
};

// Takes a line apart as time, port, direction, a hex byte for the directions > and <, an optional
// "flushed" mark and the step after two spaces. The first line is the heading and is handed back
// separately.
std::vector<TraceEntry> read_trace(const std::string& path, std::string& heading)
{
    std::ifstream in(path);
    std::vector<TraceEntry> out;
    std::string line;
    std::getline(in, heading);
    while (std::getline(in, line)) {
        TraceEntry e;
        std::istringstream ls(line);
        std::string stamp;
        ls >> stamp >> e.port >> e.direction;
        const std::size_t dot = stamp.find('.');
        // The part after the dot is added as whole nanoseconds, so it must have nine digits:
        // 12.000000345 gives 12000000345.
        e.ns = std::stoll(stamp.substr(0, dot)) * 1000000000 + std::stoll(stamp.substr(dot + 1));
        if (e.direction == ">" || e.direction == "<") {
            std::string hex;
            ls >> hex;
            e.byte = std::stoi(hex, nullptr, 16);
        }
        std::string rest;
        std::getline(ls, rest);
        // The text left after the hex byte still has its leading space. Removing the 8 characters
        // of " flushed" leaves the two spaces that introduce the step, so the next test works with
        // or without the mark.
        if (rest.rfind(" flushed", 0) == 0) {
            e.flushed = true;
            rest.erase(0, 8);
        }
        if (rest.rfind("  ", 0) == 0) e.step = rest.substr(2);
        out.push_back(e);
    }
    return out;
}

class TraceOfATransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (fs::temp_directory_path() / ("cw_trace_" + std::to_string(::getpid()) + ".txt")).string();
        fs::remove(path);
        std::string error;
        ASSERT_TRUE(log.open(path, error)) << error;
        // The trace takes its times from the wire's virtual clock, so the stamps follow the
        // simulated transfer and not the speed of the machine.
        log.set_clock([this] { return wire.now_ns(); });
    }
    void TearDown() override { fs::remove(path); }

    // What the trace says went each way (bytes taken by a flush included).
    void split(const std::vector<TraceEntry>& entries, std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& in)
    {
        for (const TraceEntry& e : entries) {
            if (e.direction == ">") out.push_back(static_cast<std::uint8_t>(e.byte));
            if (e.direction == "<") in.push_back(static_cast<std::uint8_t>(e.byte));
        }
    }

    // Plays `sim` on the wire behind a recorder.
    void play(RadioSim& sim)
    {
        // The recorder is made when the play starts and is null before that. It outlives the play,
        // so a test can read it after stop_device.
        wire.play([this, &sim](SimPort& p) {
            recorder = std::make_unique<RecordingSimPort>(p);
            sim.serve(*recorder);
        });
    }

    std::string path;
    std::unique_ptr<RecordingSimPort> recorder;  // before the wire, which ends the play first
    VirtualWire wire{9600};
    TraceLog log;
};

TEST_F(TraceOfATransfer, HoldsExactlyTheBytesTheRadioSawWithEachStep)
{
    SimOptions o;
    o.radio = SimRadio::type_bc;
    RadioSim sim(o);
    sim.set_image(patterned_image(5));
    play(sim);
    TracingLine traced(wire.pc(), log, "COM1");
    EepromImage got;
    ASSERT_TRUE(read_radio(traced, RadioType::type_b, got, nullptr).ok());
    wire.stop_device();
    // The device is stopped first so the recorder no longer changes, and the log is flushed so the
    // file is complete before it is read back.
    log.flush();

    std::string heading;
    const std::vector<TraceEntry> entries = read_trace(path, heading);
    EXPECT_EQ(heading.rfind("# chanwise trace, pid ", 0), 0u);
    std::vector<std::uint8_t> out, in;
    split(entries, out, in);
    ASSERT_TRUE(recorder);
    EXPECT_EQ(out, recorder->taken);
    EXPECT_EQ(in, recorder->sent);
    // Guards against an empty match: two empty lists would pass the comparisons above.
    EXPECT_GT(out.size(), 1000u);

    // Equal stamps are allowed, since virtual time need not move between two entries.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].ns, entries[i].ns);
    EXPECT_EQ(entries.front().step, "link check");
    EXPECT_EQ(entries.front().byte, 0x50);
    bool begin = false, address = false;
    for (const TraceEntry& e : entries) {
        EXPECT_EQ(e.port, "COM1");
        begin = begin || e.step == "begin byte read";
        address = address || e.step == "system 16 address 104";
    }
    EXPECT_TRUE(begin);
    EXPECT_TRUE(address);
}

TEST_F(TraceOfATransfer, KeepsWhatAFlushThrowsAway)
{
    SimOptions o;
    o.radio = SimRadio::type_a;
    o.fault = SimFault::wrong_ack;
    RadioSim sim(o);
    play(sim);
    TracingLine traced(wire.pc(), log, "COM2");
    // The step is noted before the flush, so the byte thrown away must carry it in the trace.
    traced.note_step("before");
    // Sent on the bare line and not through the tracing one, so the radio gets this character but
    // the trace has no entry for it.
    wire.pc().send_byte(0x50);  // a link check whose echo the program never takes
    wire.pc().wait_for_input(wire.pc().deadline_in(ticks_2s));
    ASSERT_FALSE(wire.pc().receive_queue_empty());
    // The waiting echo must be written as received and marked flushed, followed by an entry for
    // the flush itself.
    traced.flush(flush_receive);
    // The radio's wrong acknowledgement makes the write fail, so the trace is also checked on a
    // transfer that breaks off.
    EXPECT_FALSE(write_radio(traced, RadioType::type_a, patterned_image(1), nullptr).ok());
    wire.stop_device();
    log.flush();

    std::string heading;
    const std::vector<TraceEntry> entries = read_trace(path, heading);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].direction, "<");
    EXPECT_TRUE(entries[0].flushed);
    EXPECT_EQ(entries[0].byte, 0x50);
    EXPECT_EQ(entries[0].step, "before");
    EXPECT_EQ(entries[1].direction, "flush");
    std::vector<std::uint8_t> out, in;
    split(entries, out, in);
    // Leaves out the first character the radio took, the 0x50 that went around the trace. Nothing
    // is left out on the way in, because the flushed echo is in the trace too.
    std::vector<std::uint8_t> taken_by_traced(recorder->taken.begin() + 1, recorder->taken.end());
    EXPECT_EQ(out, taken_by_traced);
    EXPECT_EQ(in, recorder->sent);
}

TEST(TraceLog, ATraceFileThatCannotBeOpenedSaysWhy)
{
    TraceLog log;
    std::string error;
    // The folder does not exist, so the open fails whatever rights the tests run with, and the
    // message must give both the path and the system's reason.
    EXPECT_FALSE(log.open("/nonexistent/folder/trace.txt", error));
    EXPECT_EQ(error, "Cannot open trace file /nonexistent/folder/trace.txt: No such file or directory");
    setenv("CHANWISE_TRACE", "", 1);
    EXPECT_EQ(trace_from_environment(error), nullptr);
    unsetenv("CHANWISE_TRACE");
}

}  // namespace
