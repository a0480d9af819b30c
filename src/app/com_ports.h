// The program's COM ports: opened at start-up (the chosen one, else the other),
// switched by the COM port toggle, closed at shutdown.
#pragma once

#include "link/com_ports.h"

inline ComPorts g_com_ports;
