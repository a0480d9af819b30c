// Every way a transfer fails, against a misbehaving simulated radio: the text
// shown, whether the queues were flushed, and the ticks it takes. The line runs
// on virtual time with characters crossing at once, so a transfer takes
// exactly the waits it runs out.
#include "link/radio_transfer.h"
#include "link/radio_wire.h"
#include "link/link_harness.h"

namespace {

// Characters a simulated radio sends per unit: a Type P block, a Type A block,
// a byte write (echo and answer), a byte read (echo and two data characters).
constexpr int p_block = 37, a_block = 20, byte_write_chars = 2, byte_read_chars = 3;

struct FaultCase {
    const char* name;
    RadioType type;
    SimRadio radio;
    bool write;
    SimFault fault;
    int arg;
    const char* message;  // nullptr: the transfer succeeds
    bool flushed;         // both queues flushed at the end
    Ticks ticks;          // the waits it runs out, which is all it takes
    bool eight_systems = false;
    int baud = 0;  // a radio that keeps answering needs the time its characters take
    bool sends_nothing = false;  // refused before the line is touched
};

constexpr const char* text_not_a_radio = "Error--Invalid radio types have been specified.";

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

const FaultCase cases[] = {
    // The link check, before every transfer but a Type P read.
    {"PWriteSilent", RadioType::type_p, SimRadio::type_p, true, SimFault::silent, 0, text_no_response_dot, true, 72},
    {"AWriteSilent", RadioType::type_a, SimRadio::type_a, true, SimFault::silent, 0, text_no_response_dot, true, 72},
    {"AReadSilent", RadioType::type_a, SimRadio::type_a, false, SimFault::silent, 0, text_no_response_dot, true, 72},
    {"BWriteSilent", RadioType::type_b, SimRadio::type_bc, true, SimFault::silent, 0, text_no_response_dot, true, 72},
    {"CReadSilent", RadioType::type_c, SimRadio::type_bc, false, SimFault::silent, 0, text_no_response_dot, true, 72},
    // The begin commands.
    {"AWriteNoC", RadioType::type_a, SimRadio::type_a, true, SimFault::no_command_echo, 0, text_cannot_send, false, 72},
    {"BWriteNo40", RadioType::type_b, SimRadio::type_bc, true, SimFault::no_command_echo, 0, text_cannot_send, false,
     72},
    {"CReadNoA", RadioType::type_c, SimRadio::type_bc, false, SimFault::no_command_echo, 0, text_cannot_receive,
     false, 72},
    // Each echoed command answered only on its second try.
    {"PWriteSecondTry", RadioType::type_p, SimRadio::type_p, true, SimFault::miss_first, 0, nullptr, false, 36},
    {"AWriteSecondTry", RadioType::type_a, SimRadio::type_a, true, SimFault::miss_first, 0, nullptr, false, 72},
    {"BReadSecondTry", RadioType::type_b, SimRadio::type_bc, false, SimFault::miss_first, 0, nullptr, false, 72},
    // Block writes: no acknowledgement, or a wrong one.
    {"PWriteNoBlockAnswer", RadioType::type_p, SimRadio::type_p, true, SimFault::stop_after, 1, text_no_response, false,
     54},
    {"PWriteStopsAtBlock40", RadioType::type_p, SimRadio::type_p, true, SimFault::stop_after, 1 + 40, text_no_response,
     false, 54},
    {"PWriteWrongAck", RadioType::type_p, SimRadio::type_p, true, SimFault::wrong_ack, 0, text_no_response, false, 0},
    {"AWriteNoBlockAnswer", RadioType::type_a, SimRadio::type_a, true, SimFault::stop_after, 2, text_no_response, false,
     54},
    {"AWriteWrongAckInSection1", RadioType::type_a, SimRadio::type_a, true, SimFault::wrong_ack, 0, text_no_response,
     false, 0},
    {"A8WriteSilentAtSection9", RadioType::type_a, SimRadio::type_a8, true, SimFault::stop_after, 2 + 64,
     text_no_response, false, 54},
    // Block read headers.
    {"PReadSilent", RadioType::type_p, SimRadio::type_p, false, SimFault::silent, 0, text_no_response_dot, true, 36},
    {"PReadStopsBeforeBlock5", RadioType::type_p, SimRadio::type_p, false, SimFault::stop_after, 5 * p_block,
     text_no_response_dot, true, 36},
    {"PReadGarbledSection", RadioType::type_p, SimRadio::type_p, false, SimFault::garble, 2 * p_block + 2,
     text_no_response_dot, true, 0},
    {"PReadNeverTheMarker", RadioType::type_p, SimRadio::type_p, false, SimFault::late_answer, 1000000000,
     text_no_response_dot, true, 36, false, 9600},
    {"AReadStopsBeforeSection1", RadioType::type_a, SimRadio::type_a, false, SimFault::stop_after, 1,
     text_no_response_dot, true, 36},
    {"AReadStopsInSection8", RadioType::type_a, SimRadio::type_a, false, SimFault::stop_after, 1 + a_block * (7 * 8 + 3),
     text_no_response_dot, true, 36},
    {"AReadStopsBeforeSection9", RadioType::type_a, SimRadio::type_a, false, SimFault::stop_after, 1 + a_block * 64,
     nullptr, true, 36, true},
    {"AReadStopsInSection10", RadioType::type_a, SimRadio::type_a, false, SimFault::stop_after,
     1 + a_block * (9 * 8 + 2), nullptr, true, 36, true},
    // Block read data.
    {"PReadDropsADataCharacter", RadioType::type_p, SimRadio::type_p, false, SimFault::drop_char, 3 * p_block + 10,
     text_cannot_receive, true, 36},
    {"PReadDropsTheLastDataCharacter", RadioType::type_p, SimRadio::type_p, false, SimFault::drop_char,
     127 * p_block + 35, text_cannot_receive, true, 36},
    {"PReadDropsTheLastChecksumCharacter", RadioType::type_p, SimRadio::type_p, false, SimFault::drop_char,
     128 * p_block, text_cannot_receive, true, 36},
    {"PReadGarbledData", RadioType::type_p, SimRadio::type_p, false, SimFault::garble, 2 * p_block + 10,
     text_cannot_receive, true, 0},
    {"AReadDropsADataCharacter", RadioType::type_a, SimRadio::type_a, false, SimFault::drop_char, 1 + 5 * a_block + 7,
     text_cannot_receive, true, 36},
    {"AReadDropsInSection9", RadioType::type_a, SimRadio::type_a, false, SimFault::drop_char, 1 + 64 * a_block + 7,
     text_cannot_receive, true, 36},
    // Byte writes and reads.
    {"BWriteNoSystemEcho", RadioType::type_b, SimRadio::type_bc, true, SimFault::stop_after, 2, text_no_response, false,
     72},
    {"CWriteNoAnswer", RadioType::type_c, SimRadio::type_bc, true, SimFault::stop_after, 2 + 30 * byte_write_chars + 1,
     text_no_response, false, 72},
    {"BWriteWrongAck", RadioType::type_b, SimRadio::type_bc, true, SimFault::wrong_ack, 0, text_no_response, false, 0},
    {"BWriteGarbledSystemEcho", RadioType::type_b, SimRadio::type_bc, true, SimFault::garble,
     2 + 5 * byte_write_chars + 1, text_no_response, false, 0},
    {"BReadLosesTheSecondDataCharacter", RadioType::type_b, SimRadio::type_bc, false, SimFault::stop_after,
     2 + 10 * byte_read_chars + 2, text_no_response, false, 72},
    {"CReadNoSystemEcho", RadioType::type_c, SimRadio::type_bc, false, SimFault::stop_after, 2, text_no_response, false,
     72},
    // A control unit is no radio: refused before anything is sent.
    {"KdxUnitWrite", RadioType::kdx_control_unit, SimRadio::type_a, true, SimFault::none, 0, text_not_a_radio, false, 0,
     false, 0, true},
    {"KdxUnitRead", RadioType::kdx_control_unit, SimRadio::type_a, false, SimFault::none, 0, text_not_a_radio, false, 0,
     false, 0, true},
    {"CorvaneUnitWrite", RadioType::corvane_control_unit, SimRadio::type_bc, true, SimFault::none, 0, text_not_a_radio,
     false, 0, false, 0, true},
    {"CorvaneUnitRead", RadioType::corvane_control_unit, SimRadio::type_bc, false, SimFault::none, 0, text_not_a_radio,
     false, 0, false, 0, true},
};

class TransferFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TransferFault, EndsWithItsMessageAndQueuesWithinItsTime)
{
    const FaultCase& c = GetParam();
    SimOptions opt;
    opt.radio = c.radio;
    opt.fault = c.fault;
    opt.fault_arg = c.arg;
    opt.session_timeout_ms = 2000;
    SimLink link(opt, patterned_image(6), c.baud);
    RecordingLine line(link.port);
    EepromImage img = filled_image(0xCC);

    const Ticks start = line.now();
    TransferResult r = c.write ? write_radio(line, c.type, patterned_image(8), nullptr)
                               : read_radio(line, c.type, img, nullptr);
    const Ticks took = line.now() - start;

    if (c.message) {
        ASSERT_FALSE(r.ok());
        EXPECT_STREQ(r.failure, c.message);
    } else {
        EXPECT_TRUE(r.ok()) << r.failure;
    }
    EXPECT_EQ(r.eight_systems, c.eight_systems);
    if (c.flushed) {
        ASSERT_FALSE(line.flushes.empty());
        EXPECT_EQ(line.flushes.back(), flush_both);
    } else {
        for (int f : line.flushes) EXPECT_NE(f, flush_both);
        if (c.write) {
            EXPECT_TRUE(line.flushes.empty());
        }
    }
    EXPECT_EQ(took, c.ticks);
    if (c.sends_nothing) {
        EXPECT_TRUE(line.sent.empty());
        EXPECT_TRUE(line.flushes.empty());
        EXPECT_EQ(img.bytes, filled_image(0xCC).bytes) << "the image was touched";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferFault, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure after the first wait ends with that one wait: the limits do not
// add up across the rest of the transfer.
TEST(TransferFaultTime, ARadioThatEchoesTheLinkCheckButNeverAnswersABlockTakes54Ticks)
{
    SimOptions opt;
    opt.radio = SimRadio::type_p;
    opt.fault = SimFault::stop_after;
    opt.fault_arg = 1;
    SimLink link(opt, EepromImage{});
    const Ticks start = link.now();
    TransferResult r = write_radio(link.port, RadioType::type_p, EepromImage{}, nullptr);
    EXPECT_STREQ(r.failure, "No Response from Radio Link");
    EXPECT_EQ(link.now() - start, 54u);  // at 9600 baud: the echo and the burst fit in the first tick
}

}  // namespace
