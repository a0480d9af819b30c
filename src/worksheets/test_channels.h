// The test channel setup without its screen.
#pragma once

// A test channel of the band: 0-920 at 800 MHz; 0-479 on any other band (the
// setup shows any band but 800 as the 900 MHz layout, and checks it so).
bool test_channel_ok(int channel, int band);
