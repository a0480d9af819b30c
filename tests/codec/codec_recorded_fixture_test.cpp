// The codecs against a recorded fixture: thousands of random configurations of
// every radio type and band are encoded (the image, the failure message and the
// configuration after the Type A group-scan conversion), random images are
// decoded (Type A with and without the eight-system mark), and control unit
// messages and images go both ways. Each case is one 32-bit hash in
// codec_recorded_fixture.txt, recorded from the codecs as they were before the
// layouts became tables; any byte that moves shows up here.
//
// The cases come from a fixed seed through a PRNG of our own (splitmix64, values
// drawn by modulo), so they do not depend on the standard library. To record the
// fixture again (only when a byte of a layout is meant to change):
//   CHANWISE_RECORD_CODEC_FIXTURE=1 build-test/test_codec --gtest_filter='CodecRecordedFixture.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec/codec_support.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"

namespace {

// The macro must expand to a string literal, because it is joined to the rest of the path at
// compile time.
const char* const fixture_path = CHANWISE_SOURCE_DIR "/tests/codec/codec_recorded_fixture.txt";

// Each result depends on the seed and on how many values were drawn before it. Adding, removing or
// reordering a single draw shifts every later case, and with it nearly all later hashes.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included, so in(0, 99) has 100 outcomes. hi must not be below lo: with hi = lo
    // - 1 the modulo would divide by zero.
    int in(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // True for draws 0 to percent - 1, so chance(30) covers 0 to 29. chance(0) is never true but
    // still uses up a draw.
    bool chance(int percent) { return in(0, 99) < percent; }
    // The terminator is left out of the choice, and a letter that occurs twice in the set is twice
    // as likely. The set must not be empty.
    char pick(const char* set) { return set[in(0, static_cast<int>(std::strlen(set)) - 1)]; }
    void fill(void* p, std::size_t n)
    {
        auto* b = static_cast<std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(next());
    }

private:
    std::uint64_t state_;
};

// 64-bit FNV-1a: each byte is mixed in before the multiplication, so the order of the add calls
// matters as much as the values.
class Hash {
public:
    void add(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001B3ull;
    }
    // The zero byte marks where the string ends, so that text moving across the border between two
    // fields changes the hash.
    void add(const std::string& s) { add(s.data(), s.size()); add("\0", 1); }
    // Hashes the bytes of the int as they lie in memory, so the value depends on the platform's
    // byte order and int size.
    void add(int v) { add(&v, sizeof v); }
    // Folds the upper half into the lower one, so all 64 bits influence the 32 that are recorded.
    std::uint32_t value() const { return static_cast<std::uint32_t>(h_ ^ (h_ >> 32)); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// A value in its usual range, now and then one from anywhere an int16 reaches.
struct Picker {
    Random& r;
    int wild;  // percent of values drawn from the whole int16 range
    // With wild at 0 the test stops before chance is called, so a tidy value costs one draw and
    // others cost two.
    std::int16_t operator()(int lo, int hi)
    {
        if (wild > 0 && r.chance(wild)) return static_cast<std::int16_t>(r.in(-32768, 32767));
        return static_cast<std::int16_t>(r.in(lo, hi));
    }
    std::int16_t flag() { return (*this)(0, 1); }
};

const char tag_chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ()*+-/";

// Fills all of the field. About one field in ten gets no terminator, which makes the codecs stop
// at the field size; in the others the text after the terminator is what the codecs must treat
// consistently.
void random_text(Random& r, char* field, std::size_t size)
{
    r.fill(field, size);  // bytes after the end stay as noise
    for (std::size_t i = 0; i < size; ++i) field[i] = r.pick(tag_chars);
    if (r.chance(90)) field[r.in(0, static_cast<int>(size) - 1)] = '\0';
    // The position is free, so this byte can also land on the terminator and remove it.
    if (r.chance(10)) field[r.in(0, static_cast<int>(size) - 1)] = static_cast<char>(r.in(0, 255));
}

// Each entry is exactly four characters long and the terminator is written separately, so the
// field needs at least five bytes. Left-aligned and unknown types are mixed in to record how the
// encoders treat them.
void random_call_guard_type(Random& r, char* field)
{
    static const char* const types[] = {"NONE", " TCG", " DCG", "IDCG", "EXT+", "EXT-", "TCG ", "XXXX"};
    std::memcpy(field, types[r.in(0, 7)], 4);
    field[4] = '\0';
}

RadioConfiguration random_configuration(Random& r, int band)
{
    // The whole object is later hashed as raw bytes, so anything not set below has to start out
    // the same on each run.
    RadioConfiguration c = cleared_configuration();
    // Most cases are tidy, so that whole images get written; the others
    // stray outside the ranges and meet the encoders' checks.
    // Each aspect strays on its own, so that every check gets its turn.
    const bool tidy = r.chance(80);                // values in range
    // The four aspects are drawn independently at 80 percent each, so about 0.8 * 0.8 * 0.8 * 0.8
    // = 41 percent of the configurations are tidy in all of them.
    const bool tidy_channels = r.chance(80);
    const bool tidy_groups = r.chance(80);         // groups and rows contiguous
    const bool tidy_emergency = r.chance(80);
    // An untidy configuration has 1 to 4 percent of its Picker values drawn from the whole int16
    // range.
    Picker p{r, tidy ? 0 : r.in(1, 4)};
    const int top = band == 900 ? 479 : 920;
    // Raises the upper limit only now and then: at 800 MHz it goes from 920 to 1120, so a draw may
    // fall on 921 to 1120, past the band's last channel.
    auto beyond = [&]() { return !tidy_channels && r.chance(3) ? 200 : 0; };
    // Zero stands for an empty slot. Both branches are int16_t, so the result fits into a braced
    // list without a narrowing conversion.
    auto channel = [&]() { return r.chance(30) ? std::int16_t{0} : p(1, top + beyond()); };

    RadioOptions& o = c.options;
    o.band = static_cast<std::int16_t>(band);
    // A braced list is evaluated left to right, so the channel is always drawn before the flag and
    // the sequence does not depend on the compiler.
    for (TestChannel& t : c.test_channels) t = {channel(), p.flag()};
    // Several letter options are also drawn in lower case, so the way the codecs treat case
    // becomes part of the recorded result.
    o.auxiliary_switch = r.pick("SHshX");
    o.kill_setting = p(15, 17);
    o.fixed_revert = p.flag();
    o.group_alpha_tag = p.flag();
    o.phone_system = r.chance(tidy ? 90 : 70) ? std::int16_t{0} : p(0, 14);
    o.phone_group = r.chance(tidy ? 90 : 70) ? std::int16_t{0} : p(0, 11);
    o.access_queuing = p.flag();
    o.auto_registration = p.flag();
    o.scan_disable = p.flag();
    o.corvane_scan_mode = r.pick("MSmsX");
    o.return_hang_time = p(1, 8);
    o.tx_scan_delay = p(1, 8);
    o.rx_scan_delay = p(1, 8);
    o.scan_mode = r.pick("HFXhfx");
    o.rtn_option = r.pick("LHl");
    o.home_system = p(r.chance(5) ? 0 : 1, 14);
    o.home_group = p(r.chance(5) ? 0 : 1, 11);
    o.save_settings = r.pick("YNn");
    o.conv_tx_disable_on_busy = r.pick("YNyn");
    o.clear_to_talk_tone = r.pick("YNn");
    // Drawn even when the next line does not use it. The usual timeouts are 0.5 to 5.0 in steps of
    // a half; the rare others run from about -14.3 to 14285.7 and seldom fall on such a step.
    const int half_minutes = r.in(1, 10);
    o.transmit_timeout = r.chance(5) ? r.in(-100, 100000) / 7.0 : half_minutes / 2.0;
    for (int n = 0; n < max_systems; ++n) {
        o.system_mode[n] = static_cast<std::int16_t>(!tidy && r.chance(2) ? r.in(-3, 20) : r.in(0, 7));
        random_text(r, o.system_label[n], system_label_size);
    }
    for (PhoneNumber& pn : c.phone_numbers) {
        pn.write_protect = p.flag();
        random_text(r, pn.phone_number, phone_number_size);
    }

    // One draw decides for both system and group, so they are either both zero or both picked. The
    // lambda is called three times per slot, so even the 3 percent of a tidy configuration turns
    // up regularly.
    auto emergency = [&](std::int16_t& auto_tx, std::int16_t& system, std::int16_t& group) {
        auto_tx = p.flag();
        const bool none = r.chance(tidy_emergency ? 97 : 60);
        // The flag is drawn first and then cleared, so this line does not change the number of
        // draws.
        if (tidy_emergency) auto_tx = 0;
        system = none ? std::int16_t{0} : p(1, 16);
        group = none ? std::int16_t{0} : p(1, 11);
    };
    // Each slot gets data for all three kinds of system whatever its mode, so an encoder that
    // reads the wrong kind gives a different image.
    for (int n = 0; n < max_systems; ++n) {
        KdxSystem& k = c.kdx[n];
        k.interconnect_start_id = p(0, 250);
        k.interconnect_stop_id = p(0, 250);
        k.inhibit_start_id = p(0, 250);
        k.inhibit_stop_id = p(0, 250);
        k.block_decode_start_id = p(0, 250);
        k.block_decode_stop_id = p(0, 250);
        k.priority1_id = p(0, 250);
        k.priority2_id = p(0, 250);
        k.priority1_call_light = p.flag();
        k.priority1_horn = p.flag();
        k.priority2_call_light = p.flag();
        k.priority2_horn = p.flag();
        k.home_repeater = p(1, 30);
        k.scan_weighting = p(1, 8);
        k.area = p.flag();
        for (KdxChannel& ch : k.channels) ch = {channel(), p.flag(), p.flag()};
        // Groups below this index are programmed: with 3, groups 0, 1 and 2. A tidy configuration
        // has at least one; an untidy one may have none, or further groups after a gap.
        const int leading = r.in(tidy_groups ? 1 : 0, kdx_group_count);
        for (int g = 0; g < kdx_group_count; ++g) {
            KdxGroup& grp = k.groups[g];
            const bool programmed = g < leading || (!tidy_groups && r.chance(3));
            const int stray = tidy_groups ? 0 : 20;
            // Decode and encode IDs stray separately, so an untidy configuration can hold a group
            // with only one of the two.
            grp.decode_id = programmed ? p(1, 250) : (r.chance(stray) ? p(0, 250) : std::int16_t{0});
            grp.encode_id = programmed ? p(1, 250) : (r.chance(stray) ? p(0, 250) : std::int16_t{0});
            grp.call_light = p.flag();
            grp.horn = p.flag();
            grp.transpond = p.flag();
        }
        emergency(k.emergency_auto_tx, k.emergency_system, k.emergency_group);

        ConventionalSystem& v = c.conventional[n];
        emergency(v.emergency_auto_tx, v.emergency_system, v.emergency_group);
        const int rows = r.in(tidy_groups ? 1 : 0, conventional_group_count);
        for (int g = 0; g < conventional_group_count; ++g) {
            ConventionalGroup& row = v.groups[g];
            // Follows the same pattern as the KDX groups: the first rows have a channel, and an
            // untidy configuration may have more after a gap.
            row.channel = (g < rows || (!tidy_groups && r.chance(3))) ? p(1, top + beyond()) : std::int16_t{0};
            row.offset = p.flag();
            row.rx_cg_value = r.chance(30) ? std::int16_t{0} : p(0, 999);
            row.tx_cg_value = r.chance(30) ? std::int16_t{0} : p(0, 999);
            random_call_guard_type(r, row.rx_cg_type);
            random_call_guard_type(r, row.tx_cg_type);
            row.call_light = p.flag();
            row.horn = p.flag();
            row.talk_around = p.flag();
            row.tx_disable = p.flag();
            row.send_turnoff = p.flag();
        }

        CorvaneSystem& cv = c.corvane[n];
        cv.offset = p.flag();
        emergency(cv.emergency_auto_tx, cv.emergency_system, cv.emergency_group);
        // Mostly values of up to 17 bits, with one in ten drawn from all 32 bits, negative ones
        // included.
        cv.key = r.chance(10) ? static_cast<std::int32_t>(r.next()) : r.in(0, 0x1FFFF);
        cv.uid = p(1, 8163);
        cv.site_id = p(1, r.chance(50) ? 3 : 255);
        cv.home_channel = p(1, top);
        cv.status_channel = p(1, top);
        cv.home_repeater = p(1, 30);
        cv.inhibit_start_id = p(0, 225);
        cv.inhibit_stop_id = p(0, 225);
        cv.block_decode_start_id = p(0, 250);
        cv.block_decode_stop_id = p(0, 250);
        cv.priority1_id = p(0, 250);
        cv.priority2_id = p(0, 250);
        cv.priority1_call_light = p.flag();
        cv.priority1_horn = p.flag();
        cv.priority2_call_light = p.flag();
        cv.priority2_horn = p.flag();
        for (int g = 0; g < corvane_group_count; ++g) {
            random_text(r, cv.group_alpha_tags[g], alpha_tag_size);
            CorvaneGroup& grp = cv.groups[g];
            grp.priority = p(1, 5);
            // chance comes first in the condition, so the draw is made for group 0 as well,
            // although a tidy configuration then gives that group an ID regardless.
            const bool none = r.chance(40) && !(tidy_groups && g == 0);
            // 237 is picked on purpose in 15 percent of these draws; an even choice from 1 to 250
            // would give it only once in 250.
            grp.decode_id = none ? std::int16_t{0} : (r.chance(15) ? std::int16_t{237} : p(1, 250));
            grp.encode_id = p(0, 250);
            grp.call_light = p.flag();
            grp.horn = p.flag();
        }
    }
    return c;
}

// Random bytes, half of them small, so that modes, counts and flags take
// meaningful values; now and then the band signs of a 900 MHz image.
EepromImage random_image(Random& r, RadioType type)
{
    EepromImage image;
    for (std::uint8_t& b : image.bytes) b = static_cast<std::uint8_t>(r.chance(50) ? r.in(0, 9) : r.in(0, 255));
    if (r.chance(30)) {
        switch (type) {
        // Either value gives the reference word 0x1A31 together with the next byte; 0x9A also sets
        // bit 15, so one image carries both signs.
        case RadioType::type_p: image.section(0)[35] = static_cast<std::uint8_t>(r.chance(50) ? 0x9A : 0x1A);
                                image.section(0)[36] = 0x31; break;
        case RadioType::type_a: image.section(1)[6] = 0x2B;
                                // The low two bits complete 555 (0x22B) and the other six stay
                                // random, since they do not belong to the band word.
                                image.section(1)[7] = static_cast<std::uint8_t>(0x02 | (r.next() & 0xFC)); break;
        default: image.section(1)[98] = 1; break;
        }
    }
    return image;
}

// generate uses the position in this array as its index and group order, so reordering it changes
// the fixture.
const RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
const char* type_name(RadioType t)
{
    switch (t) {
    case RadioType::type_p: return "P";
    case RadioType::type_a: return "A";
    case RadioType::type_b: return "B";
    default: return "C";
    }
}

// These counts give 4000 encode, 2500 decode (Type A counts twice) and 600 control unit hashes.
// Changing one changes the group sizes and the later draws, so the fixture has to be recorded
// again.
constexpr int encode_cases = 500;  // per radio type and band
constexpr int decode_cases = 500;  // per radio type
constexpr int unit_cases = 300;

std::uint32_t hash_decode(const EepromImage& image, RadioType type, const RadioConfiguration& start, bool eight)
{
    // Decoding into a copy keeps start usable for a second call, and fields the decoder leaves
    // alone go into the hash with their starting values.
    RadioConfiguration out = start;
    const DecodeResult d = decode_eeprom(image, type, out, eight);
    Hash h;
    h.add(d.notice);
    h.add(&out, sizeof out);
    return h.value();
}

struct Group {
    std::string name;
    std::vector<std::uint32_t> hashes;
};

// One generator runs through all the groups, so a single case can only be reproduced by generating
// everything before it.
std::vector<Group> generate()
{
    std::vector<Group> groups;
    Random r(0xC0DEC0DE20261224ull);
    std::vector<EepromImage> encoded[4];  // images of successful encodes, for the decode cases
    for (int t = 0; t < 4; ++t) {
        for (int band : {800, 900}) {
            Group g{std::string("encode ") + type_name(radio_types[t]) + " " + std::to_string(band), {}};
            for (int i = 0; i < encode_cases; ++i) {
                RadioConfiguration c = random_configuration(r, band);
                const bool convert = r.chance(50);
                EepromImage image;
                // A fixed non-zero fill makes bytes visible that the encoder does not write, also
                // when it fails.
                image.bytes.fill(0x5A);
                const EncodeResult e = encode_eeprom(c, radio_types[t], image, convert);
                Hash h;
                h.add(e.ok ? 1 : 0);
                h.add(e.message);
                h.add(image.bytes.data(), image.bytes.size());
                // Hashed after the encode, because the group-scan conversion changes the
                // configuration itself.
                h.add(&c, sizeof c);
                g.hashes.push_back(h.value());
                // The decode cases draw from these images, so a change in an encoder can also show
                // up as differing decode hashes.
                if (e.ok) encoded[t].push_back(image);
            }
            groups.push_back(std::move(g));
        }
    }
    for (int t = 0; t < 4; ++t) {
        const RadioType type = radio_types[t];
        Group g{std::string("decode ") + type_name(type), {}};
        Group eight{"decode A eight systems", {}};
        for (int i = 0; i < decode_cases; ++i) {
            EepromImage image;
            // Even cases take a real image and overwrite up to 12 bytes, which gets damage deep
            // into the layout; odd cases are random from the start.
            if (i % 2 == 0 && !encoded[t].empty()) {
                image = encoded[t][r.in(0, static_cast<int>(encoded[t].size()) - 1)];
                for (int k = r.in(0, 12); k > 0; --k) image.bytes[r.in(0, eeprom_image_size - 1)] = static_cast<std::uint8_t>(r.next());
            } else {
                image = random_image(r, type);
            }
            const RadioConfiguration start = random_configuration(r, r.chance(50) ? 800 : 900);
            g.hashes.push_back(hash_decode(image, type, start, false));
            // Uses the same image and start without another draw, so the two Type A groups differ
            // only by the eight-system mark.
            if (type == RadioType::type_a) eight.hashes.push_back(hash_decode(image, type, start, true));
        }
        groups.push_back(std::move(g));
        if (type == RadioType::type_a) groups.push_back(std::move(eight));
    }

    Group unit_encode{"encode control unit", {}};
    Group unit_decode{"decode control unit", {}};
    for (int i = 0; i < unit_cases; ++i) {
        ControlUnitMessages m;
        // Fills the raw bytes of the struct first, so fields not given text below also hold drawn
        // values.
        r.fill(&m, sizeof m);
        for (SystemMessages& s : m.systems)
            for (char* text : s.group_message) random_text(r, text, cu_text_size);
        for (char* text : m.status.status_message) random_text(r, text, cu_text_size);
        random_text(r, m.header.note, cu_note_size);
        // In one case of five, one of the messages is all zero bytes instead of text.
        if (r.chance(20)) std::memset(m.systems[r.in(0, 15)].group_message[r.in(0, 10)], 0, cu_text_size);
        const RadioType unit = r.chance(50) ? RadioType::kdx_control_unit : RadioType::corvane_control_unit;
        ControlUnitImage image;
        image.bytes.fill(0x5A);
        encode_control_unit_image(m, unit, image);
        Hash h;
        h.add(image.bytes.data(), image.bytes.size());
        unit_encode.hashes.push_back(h.value());

        ControlUnitImage in;
        r.fill(in.bytes.data(), in.bytes.size());
        for (std::uint8_t& b : in.bytes) if (r.chance(20)) b = '.';
        const int letter = r.in(0, 9);
        // The first byte is B in 40 percent of the cases, C in another 40 and random in the rest.
        in.bytes[0] = letter < 4 ? 'B' : letter < 8 ? 'C' : static_cast<std::uint8_t>(r.next());
        // out and found start with known values, so whatever a rejected image leaves in them is
        // recorded too.
        ControlUnitMessages out = m;
        RadioType found = RadioType::type_a;
        const bool ok = decode_control_unit_image(in, out, found);
        Hash d;
        d.add(ok ? 1 : 0);
        d.add(static_cast<int>(found));
        d.add(&out, sizeof out);
        unit_decode.hashes.push_back(d.value());
    }
    groups.push_back(std::move(unit_encode));
    groups.push_back(std::move(unit_decode));
    return groups;
}

std::string to_text(const std::vector<Group>& groups)
{
    std::ostringstream out;
    out << "# Recorded codec results, one 32-bit hash per case; see codec_recorded_fixture_test.cpp.\n";
    char hex[16];
    for (const Group& g : groups) {
        out << "[" << g.name << "] " << g.hashes.size() << "\n";
        for (std::size_t i = 0; i < g.hashes.size(); ++i) {
            std::snprintf(hex, sizeof hex, "%08x", g.hashes[i]);
            // Breaks the line after twelve hashes and after the last one: 500 hashes give 41 full
            // lines and one of 8.
            out << hex << ((i % 12 == 11 || i + 1 == g.hashes.size()) ? "\n" : " ");
        }
    }
    return out.str();
}

// Reads back what to_text writes. The count behind the bracket is ignored, since the test compares
// the number of hashes actually read; a word that does not start with hex digits makes stoul
// throw.
std::vector<Group> parse(std::istream& in)
{
    std::vector<Group> groups;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // The length is the bracket's position less one: in "[decode P] 500" it stands at 9,
            // which gives the 8 characters of the name.
            groups.push_back({line.substr(1, line.find(']') - 1), {}});
            continue;
        }
        if (groups.empty()) continue;
        std::istringstream words(line);
        std::string w;
        while (words >> w) groups.back().hashes.push_back(static_cast<std::uint32_t>(std::stoul(w, nullptr, 16)));
    }
    return groups;
}

TEST(CodecRecordedFixture, EveryCaseGivesTheRecordedResult)
{
    const std::vector<Group> now = generate();
    // Being set is enough, whatever the value. The skip below leaves the test, so a recording run
    // does not compare the file with itself.
    if (std::getenv("CHANWISE_RECORD_CODEC_FIXTURE") != nullptr) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the skip is reported.
        std::ofstream(fixture_path) << to_text(now);
        GTEST_SKIP() << "recorded " << fixture_path;
    }
    std::ifstream file(fixture_path);
    ASSERT_TRUE(file) << "missing " << fixture_path;
    const std::vector<Group> recorded = parse(file);
    // The sizes are asserted before any indexing, because the loops below index both lists by the
    // size of the new one.
    ASSERT_EQ(recorded.size(), now.size());
    int differing = 0;
    for (std::size_t g = 0; g < now.size(); ++g) {
        ASSERT_EQ(recorded[g].name, now[g].name);
        ASSERT_EQ(recorded[g].hashes.size(), now[g].hashes.size()) << now[g].name;
        for (std::size_t i = 0; i < now[g].hashes.size(); ++i) {
            if (recorded[g].hashes[i] == now[g].hashes[i]) continue;
            // Only the first ten differences are named, but all are counted for the final check.
            // The case number starts at 0 within its group.
            if (++differing <= 10) ADD_FAILURE() << now[g].name << " case " << i << " differs";
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
