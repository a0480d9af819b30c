/*
 * Decodes the bytes a terminal sends into key codes. feed appends a byte to buffer_ and at once
 * runs resolve, which cuts finished keys off the front and queues them in ready_; take hands them
 * out one per call. What stays in buffer_ is a prefix that more bytes could still change, and take
 * forces a decision on it once the deadline has passed. The caller therefore has to keep calling
 * take, on the same clock it gives feed, or a lone ESC never comes out. The helper functions turn
 * one cut-out sequence into a key, with 0 meaning that it is dropped.
 */
#include "ui/key_parser.h"

#include <vector>

#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

namespace {

// No terminal's key sequence is longer; a CSI or SS3 run that goes on past this
// without its final byte is broken and dropped, rather than waited for and
// scanned again at every byte that follows.
constexpr std::size_t longest_sequence = 32;

// xterm-style modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
bool has_ctrl(int mod) { return mod > 1 && ((mod - 1) & 4) != 0; }
// A parameter of 6 is 1 + 5, so both shift (1) and ctrl (4) test true. The mod > 1 guard makes 0
// and 1 mean no modifier; 0 - 1 would otherwise have every bit set.
bool has_shift(int mod) { return mod > 1 && ((mod - 1) & 1) != 0; }
bool has_alt(int mod) { return mod > 1 && ((mod - 1) & 2) != 0; }

// The key of a letter-final CSI or SS3 sequence (arrows, Home, End, F1-F4).
int letter_key(char final, int mod)
{
    // Ctrl matters only for the keys that have a Ctrl code of their own: ESC [ 1 ; 5 D gives
    // ctrl_left, while Ctrl+Up gives plain up.
    const bool ctrl = has_ctrl(mod);
    switch (final) {
    case 'A': return key::up;
    case 'B': return key::down;
    case 'C': return ctrl ? key::ctrl_right : key::right;
    case 'D': return ctrl ? key::ctrl_left : key::left;
    case 'H': return ctrl ? key::ctrl_home : key::home;
    case 'F': return ctrl ? key::ctrl_end : key::end;
    case 'P': return key::f1;
    case 'Q': return key::f2;
    case 'R': return key::f3;
    case 'S': return key::f4;
    case 'Z': return key::shift_tab;
    // rxvt: ESC O a-d are Ctrl+arrows.
    case 'c': return key::ctrl_right;
    case 'd': return key::ctrl_left;
    case 'a': return key::up;
    case 'b': return key::down;
    default: return 0;
    }
}

// The key of "CSI n ~" (also rxvt's "CSI n ^" for Ctrl).
int tilde_key(int n, int mod)
{
    const bool ctrl = has_ctrl(mod);
    switch (n) {
    case 1: case 7: return ctrl ? key::ctrl_home : key::home;
    case 2: return key::ins;
    case 3: return key::del;
    case 4: case 8: return ctrl ? key::ctrl_end : key::end;
    case 5: return ctrl ? key::ctrl_pgup : key::pgup;
    case 6: return ctrl ? key::ctrl_pgdn : key::pgdn;
    case 11: return key::f1;
    case 12: return key::f2;
    case 13: return key::f3;
    case 14: return key::f4;
    case 15: return key::f5;
    case 17: return key::f6;
    case 18: return key::f7;
    case 19: return key::f8;
    case 20: return key::f9;
    case 21: return key::f10;
    default: return 0;
    }
}

// A key given by its character code and modifiers (kitty "CSI code ; mod u",
// xterm modifyOtherKeys "CSI 27 ; mod ; code ~").
int code_key(int code, int mod)
{
    if (code == 13) return has_ctrl(mod) ? key::ctrl_enter : key::enter;
    if (code == 27) return key::esc;
    if (code == 9) return has_shift(mod) ? key::shift_tab : key::tab;
    if (code == 127 || code == 8) return key::backspace;
    // Alt is tested before Ctrl, so a letter with both is Alt+letter. Ctrl keeps the low five
    // bits, which makes case irrelevant: 'y' (0x79) and 'Y' (0x59) both give 25, the clear_field
    // key.
    if (code < 128 && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
        if (has_alt(mod)) return key::alt_letter(static_cast<char>(code));
        if (has_ctrl(mod)) return code & 0x1F;
        return code;
    }
    if (code >= 32 && code < 127) return code;
    const int c = unicode_to_cp437(static_cast<char32_t>(code));
    return c > 0 ? c : 0;
}

// A missing number counts as 1: an empty string gives {1} and ";5" gives {1, 5}. The result is
// never empty, which lets csi_key read p[0] unchecked.
std::vector<int> parse_params(const std::string& s)
{
    std::vector<int> out;
    int v = 0;
    bool any = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            // The cap keeps a long run of digits from overflowing v.
            if (v > 100000) v = 100000;
            any = true;
        } else if (c == ';' || c == ':') {
            out.push_back(any ? v : 1);
            v = 0;
            any = false;
            if (c == ':') break;  // sub-parameters (kitty) are not needed
        }
    }
    out.push_back(any ? v : 1);
    return out;
}

int csi_key(const std::string& params, char final)
{
    const std::vector<int> p = parse_params(params);
    const int mod = p.size() > 1 ? p[1] : 1;
    if (final == '~' || final == '^') {
        // "27;5;13~" gives p = {27, 5, 13}, so the character code is the third number and the
        // modifier the second: code_key(13, 5) is ctrl_enter.
        if (p[0] == 27 && p.size() >= 3) return code_key(p[2], p[1]);
        // The caret form carries no modifier of its own, so it passes 5, that is 1 + ctrl 4.
        return tilde_key(p[0], final == '^' ? 5 : mod);
    }
    if (final == 'u') return code_key(p[0], mod);
    return letter_key(final, mod);
}

// Length of a UTF-8 character from its first byte; 0 for a byte that cannot start one, such as a
// continuation byte.
int utf8_length(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

int escape_delay_ms(const char* escdelay)
{
    if (escdelay == nullptr || *escdelay == '\0') return default_escape_delay_ms;
    long v = 0;
    for (const char* p = escdelay; *p; ++p) {
        if (*p < '0' || *p > '9') return default_escape_delay_ms;
        v = v * 10 + (*p - '0');
        // Checked after each digit, so v cannot overflow however long the text is; 10000 is still
        // accepted, 10001 gives the default.
        if (v > 10000) return default_escape_delay_ms;
    }
    return static_cast<int>(v);
}

KeyParser::KeyParser(int esc_delay_ms) : esc_delay_ms_(esc_delay_ms) {}

void KeyParser::add_sequence(const std::string& bytes, int key)
{
    // An empty sequence would match any buffer and use up no bytes, so the loop in resolve would
    // never end. Key 0 is refused because take returns 0 for "no key".
    if (!bytes.empty() && key != 0) sequences_[bytes] = key;
}

// Each byte restarts the delay. The deadline is not looked at here, so call take first when time
// has passed, or the new byte joins the old prefix.
void KeyParser::feed(std::uint8_t byte, std::int64_t now_ms)
{
    buffer_ += static_cast<char>(byte);
    last_byte_ms_ = now_ms;
    resolve(false);
}

int KeyParser::take(std::int64_t now_ms)
{
    if (!buffer_.empty() && now_ms >= deadline()) resolve(true);
    if (ready_.empty()) return 0;
    const int k = ready_.front();
    ready_.pop_front();
    return k;
}

// Each pass either removes at least one byte or returns to wait, so the loop ends. It waits only
// when timed_out is false; a timed-out call leaves the buffer empty.
void KeyParser::resolve(bool timed_out)
{
    auto emit = [this](int k, std::size_t used) {
        if (k != 0) ready_.push_back(k);
        buffer_.erase(0, used);
    };
    while (!buffer_.empty()) {
        // Sequences taught from terminfo come first.
        bool prefix_of_taught = false;
        bool matched = false;
        // The map is sorted by bytes, so when one taught sequence is the start of another, the
        // shorter is met first and wins.
        for (const auto& [seq, k] : sequences_) {
            if (buffer_.compare(0, seq.size(), seq) == 0) {
                emit(k, seq.size());
                matched = true;
                break;
            }
            if (seq.size() > buffer_.size() && seq.compare(0, buffer_.size(), buffer_) == 0)
                prefix_of_taught = true;
        }
        if (matched) continue;
        // Waits even if the built-in rules below could already decide, since a longer taught
        // sequence may be on its way. After the timeout those rules get the bytes.
        if (prefix_of_taught && !timed_out) return;

        const unsigned char b = static_cast<unsigned char>(buffer_[0]);
        if (b == 27) {
            if (buffer_.size() == 1) {
                if (!timed_out) return;
                emit(key::esc, 1);
                continue;
            }
            const char second = buffer_[1];
            if (second == '[') {
                // CSI: parameters, then a final byte 0x40-0x7E. The Linux console
                // sends F1-F5 as ESC [ [ A-E.
                if (buffer_.size() >= 3 && buffer_[2] == '[') {
                    if (buffer_.size() < 4) {
                        if (!timed_out) return;
                        emit(0, buffer_.size());
                        continue;
                    }
                    const char f = buffer_[3];
                    // The function keys have consecutive scan codes, kept in the high byte: 'C'
                    // adds 2 << 8 to f1 and gives f3.
                    emit(f >= 'A' && f <= 'E' ? key::f1 + ((f - 'A') << 8) : 0, 4);
                    continue;
                }
                std::size_t i = 2;
                while (i < buffer_.size() && i < longest_sequence) {
                    const unsigned char c = static_cast<unsigned char>(buffer_[i]);
                    if (c >= 0x40 && c <= 0x7E && c != '[') break;
                    if (c < 0x20 || c > 0x7E) break;  // broken sequence
                    ++i;
                }
                if (i >= buffer_.size()) {
                    if (!timed_out) return;
                    emit(0, buffer_.size());
                    continue;
                }
                // The scan stopped at a final byte, at a byte that cannot belong to the sequence,
                // or at the length limit. In ESC [ 1 ESC [ A the second ESC stops it: three bytes
                // are dropped and the rest reads as Up.
                const unsigned char fin = static_cast<unsigned char>(buffer_[i]);
                if (fin < 0x40 || fin > 0x7E) {
                    emit(0, i);  // drop the broken part, go on with the rest
                    continue;
                }
                emit(csi_key(buffer_.substr(2, i - 2), static_cast<char>(fin)), i + 1);
                continue;
            }
            if (second == 'O') {
                // SS3: an optional modifier digit, then a letter.
                std::size_t i = 2;
                while (i < buffer_.size() && i < longest_sequence && buffer_[i] >= '0' && buffer_[i] <= '9') ++i;
                if (i >= buffer_.size()) {
                    if (!timed_out) return;
                    // ESC O alone: Alt+O.
                    emit(buffer_.size() == 2 ? key::alt_letter('O') : 0, buffer_.size());
                    continue;
                }
                // Only the last digit counts: ESC O 5 C gives modifier 5 and so ctrl_right, ESC O
                // C has none and gives right.
                const int mod = i > 2 ? buffer_[i - 1] - '0' : 1;
                emit(letter_key(buffer_[i], mod), i + 1);
                continue;
            }
            if ((second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z')) {
                emit(key::alt_letter(second), 2);
                continue;
            }
            // ESC before anything else: Escape, then that key on its own.
            emit(key::esc, 1);
            // The second byte stays in the buffer, so after ESC ESC the second one waits for its
            // own continuation.
            continue;
        }
        if (b >= 0x80 && single_byte_) {
            emit((*single_byte_)[b - 0x80], 1);
            continue;
        }
        if (b >= 0x80) {
            const int len = utf8_length(b);
            if (len == 0) {
                emit(0, 1);
                continue;
            }
            if (buffer_.size() < static_cast<std::size_t>(len)) {
                if (!timed_out) return;
                emit(0, buffer_.size());
                continue;
            }
            // The mask keeps the payload bits of the first byte, and each later byte adds six: C3
            // A9 gives 3 << 6 | 0x29 = 0xE9, the letter é.
            char32_t u = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
            bool ok = true;
            for (int j = 1; j < len; ++j) {
                const unsigned char c = static_cast<unsigned char>(buffer_[static_cast<std::size_t>(j)]);
                if ((c & 0xC0) != 0x80) ok = false;
                u = (u << 6) | (c & 0x3F);
            }
            const int c = ok ? unicode_to_cp437(u) : -1;
            emit(c > 0 ? c : 0, static_cast<std::size_t>(len));
            continue;
        }
        switch (b) {
        case 13: emit(key::enter, 1); break;
        case 10: emit(key::ctrl_enter, 1); break;
        case 127:
        case 8: emit(key::backspace, 1); break;
        // A NUL byte has to be dropped, as key 0 means no key.
        case 0: emit(0, 1); break;
        // Other control bytes pass through as their own code, so Tab arrives as 9 and Ctrl+Y as
        // 25.
        default: emit(b, 1); break;
        }
    }
}

}  // namespace ui
