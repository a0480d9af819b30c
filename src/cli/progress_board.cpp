/*
 * Keeps one progress line per port and shows it on stderr, as redrawn bars on a terminal or as
 * plain lines elsewhere. Threads report through update and complete, which change the shared lines
 * and write under one mutex. After finish, later reports are ignored.
 */
#include "cli/progress_board.h"

#include <cstdio>

namespace {

constexpr int bar_width = 24;

std::string time_left_text(double seconds)
{
    // Rounds to the nearest second: 89.6 becomes 90 and prints as "1:30 left".
    const int s = static_cast<int>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d left", s / 60, s % 60);
    return text;
}

}  // namespace

ProgressBoard::ProgressBoard(const CliContext& cx, std::vector<std::string> ports) : cx_(cx)
{
    for (std::string& p : ports) {
        Line line;
        line.port = std::move(p);
        lines_.push_back(std::move(line));
    }
}

void ProgressBoard::update(int slot, const char* what, int k, int n, double fraction)
{
    if (cx_.quiet) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ || slot < 0 || slot >= static_cast<int>(lines_.size())) return;
    Line& line = lines_[slot];
    // The clock starts at a port's first report, so the time spent opening the device does not
    // spoil the estimate.
    if (!line.started) {
        line.started = true;
        line.start = std::chrono::steady_clock::now();
    }
    const bool new_step = line.k != k || line.n != n || line.what != what;
    const int percent = static_cast<int>(fraction * 100);
    const bool new_percent = percent != line.percent;
    line.what = what;
    line.k = k;
    line.n = n;
    line.fraction = fraction;
    line.percent = percent;

    if (cx_.err_is_terminal) {
        // Redraws only when the step or the whole percent changes, as byte-by-byte reports would
        // otherwise flood the terminal.
        if (new_step || new_percent) draw_bars();
        return;
    }
    if (!new_step) return;
    if (lines_.size() > 1) cx_.err << line.port << ": ";
    cx_.err << what << ' ' << k << " of " << n << '\n';
    cx_.err.flush();
}

void ProgressBoard::complete(int slot)
{
    if (cx_.quiet || !cx_.err_is_terminal) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // A port that never reported has no transfer to show as done.
    if (finished_ || slot < 0 || slot >= static_cast<int>(lines_.size()) || !lines_[slot].started) return;
    lines_[slot].fraction = 1;
    lines_[slot].percent = 100;
    draw_bars();
}

void ProgressBoard::finish()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Drawing leaves the cursor on the last bar, so a newline is needed before other output; a
    // second call adds none.
    if (bars_drawn_ && !finished_) {
        cx_.err << '\n';
        cx_.err.flush();
    }
    finished_ = true;
}

std::string ProgressBoard::bar_text(const Line& line) const
{
    std::string text;
    if (lines_.size() > 1) text += line.port + "  ";
    const int filled = static_cast<int>(line.fraction * bar_width);
    text += '[';
    for (int i = 0; i < bar_width; ++i) text += i < filled ? '#' : '-';
    text += "] ";
    char pct[16];
    std::snprintf(pct, sizeof pct, "%3d%%", line.percent < 0 ? 0 : line.percent);
    text += pct;
    if (line.started) {
        text += "  " + line.what + ' ' + std::to_string(line.k) + " of " + std::to_string(line.n);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - line.start).count();
        // Scales the elapsed time by the work left: 30 s at 0.25 gives 30 * 0.75 / 0.25 = 90 s. Up
        // to 2% the estimate would be too rough, and zero would divide.
        if (line.fraction > 0.02 && line.fraction < 1) text += "  " + time_left_text(elapsed * (1 - line.fraction) / line.fraction);
    }
    return text;
}

// Callers must hold mutex_. The last bar gets no newline, so the next redraw reaches the first by
// going up one row less than there are bars: two rows for three ports.
void ProgressBoard::draw_bars()
{
    // Back to the first bar, then every bar on a cleared line.
    if (bars_drawn_ && lines_.size() > 1) cx_.err << "\x1b[" << lines_.size() - 1 << 'A';
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        cx_.err << "\r\x1b[2K" << bar_text(lines_[i]);
        if (i + 1 < lines_.size()) cx_.err << '\n';
    }
    cx_.err.flush();
    bars_drawn_ = true;
}
