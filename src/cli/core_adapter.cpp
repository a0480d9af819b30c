#include "cli/core_adapter.h"

#include "app/settings.h"
#include "files/system_commands.h"
#include "link/serial_port.h"
#include "reports/control_unit_report.h"
#include "storage/config_file.h"
#include "storage/message_file.h"
#include "worksheets/system_worksheets.h"

namespace {

void select_type(RadioType type)
{
    g_settings.radio_type = type;
    g_settings.system_count = system_count_of(type);
}

}  // namespace

FileOutcome load_radio_data_file(const std::string& path, RadioType type, RadioConfiguration& config)
{
    select_type(type);
    g_file_buffer = RadioConfiguration{};
    g_config = RadioConfiguration{};
    clear_configuration(g_config);

    FileOutcome outcome;
    ConfigFileResult r = read_configuration_from_dialog(path);
    if (r.ok || r.configuration_replaced) {
        outcome.ok = true;
        outcome.notice = r.message;
        config = g_config;
    } else {
        outcome.message = r.message.empty() ? cfg_msg_cannot_open : r.message;
    }
    return outcome;
}

FileOutcome load_unit_data_file(const std::string& path, RadioType& unit, ControlUnitMessages& messages)
{
    select_type(unit);
    set_default_messages(g_control_unit_messages);
    FileOutcome outcome;
    CuFileResult r = read_control_unit_file(path, true);
    if (r.ok) {
        outcome.ok = true;
        messages = g_control_unit_messages;
        unit = g_settings.radio_type;
    } else {
        outcome.message = r.message ? r.message : cu_msg_cannot_open;
    }
    return outcome;
}

FileOutcome save_unit_data_file(const std::string& path, const ControlUnitMessages& messages)
{
    g_control_unit_messages = messages;
    FileOutcome outcome;
    CuFileResult r = write_control_unit_file(path);
    outcome.ok = r.ok;
    if (!r.ok) outcome.message = r.message ? r.message : cu_msg_cannot_open;
    return outcome;
}

std::string unit_report_body(const ControlUnitMessages& messages, RadioType unit, const std::string& file_name)
{
    select_type(unit);
    g_control_unit_messages = messages;
    g_files.current_file = file_name;
    return control_unit_report_text();
}

void write_unit_system_printout(std::ostream& out, const ControlUnitMessages& messages, RadioType unit, int slot)
{
    select_type(unit);
    g_control_unit_messages = messages;
    write_control_unit_system_printout(out, slot);
}

ChannelChecks worksheet_channel_checks()
{
    ChannelChecks checks;
    checks.kdx = check_kdx_channels;
    checks.conventional = check_conventional_channels;
    return checks;
}

std::string com1_device() { return com_device_path(0); }
