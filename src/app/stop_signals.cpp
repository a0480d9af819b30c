/*
 * Catches SIGHUP and SIGTERM, noting the signal number for the program to poll.
 */
#include "app/stop_signals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t g_stop_signal = 0;

struct sigaction g_old_hup{}, g_old_term{};
bool g_installed = false;

void note_stop_signal(int sig)
{
    // The first signal wins: a SIGTERM after a SIGHUP leaves SIGHUP noted.
    if (g_stop_signal == 0) g_stop_signal = sig;
}

}  // namespace

void install_stop_signals()
{
    // A second installation would save our own handler as the old one, and restoring would then
    // put that back.
    if (g_installed) return;
    struct sigaction sa{};
    sa.sa_handler = note_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll() and read() return with EINTR
    sigaction(SIGHUP, &sa, &g_old_hup);
    sigaction(SIGTERM, &sa, &g_old_term);
    g_installed = true;
}

void restore_stop_signals()
{
    if (!g_installed) return;
    sigaction(SIGHUP, &g_old_hup, nullptr);
    sigaction(SIGTERM, &g_old_term, nullptr);
    g_installed = false;
}

int stop_signal_pending() { return g_stop_signal; }

void clear_stop_signal() { g_stop_signal = 0; }
