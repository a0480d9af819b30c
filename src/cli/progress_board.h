// The progress of one or more transfers on stderr. On a terminal each port has a
// bar with its section (or page), percent and time left, redrawn in place; off a
// terminal a plain "section k of n" line is written as each section begins (with
// the port in front when there are several); with --quiet nothing at all. The
// ports' threads report into it; it keeps their lines apart.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "cli/cli_context.h"

class ProgressBoard {
public:
    ProgressBoard(const CliContext& cx, std::vector<std::string> ports);

    // Port `slot` is at `what` k of n ("section", "page"), `fraction` of its
    // whole transfer done.
    void update(int slot, const char* what, int k, int n, double fraction);

    // Port `slot`'s transfer went through: its bar shows 100%.
    void complete(int slot);

    // Ends the bars (the cursor goes below them); no more updates follow.
    void finish();

private:
    struct Line {
        std::string port;
        std::string what;
        int k = 0, n = 0;
        int percent = -1;
        bool started = false;
        std::chrono::steady_clock::time_point start;
        double fraction = 0;
    };
    void draw_bars();
    std::string bar_text(const Line& line) const;

    const CliContext& cx_;
    std::mutex mutex_;
    std::vector<Line> lines_;
    bool bars_drawn_ = false;
    bool finished_ = false;
};
