// SIGHUP (the terminal closed, the ssh session dropped) and SIGTERM: the program
// ends as a confirmed Quit ends it, with the status 128 + signal. The handler only
// notes the signal; the key wait and the serial line waits notice it and the
// program ends itself from there.
#pragma once

// Installs the handlers (without SA_RESTART, so a wait in the system returns).
void install_stop_signals();
// Back to what was installed before.
void restore_stop_signals();

// The signal that asked the program to end, or 0.
int stop_signal_pending();

// Tests: forget a noted signal.
void clear_stop_signal();
