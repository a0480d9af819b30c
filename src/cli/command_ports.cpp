// chanwise-cli ports: the serial devices present, one per line.
#include "cli/cli_commands.h"
#include "link/serial_devices.h"

CommandRunner define_ports_command(CLI::App& /*command*/)
{
    return [](const CliContext& cx) {
        for (const SerialDevice& d : serial_devices_present()) cx.out << serial_device_line(d) << '\n';
        cx.out.flush();
        return exit_ok;
    };
}
