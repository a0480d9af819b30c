/*
 * Connects the command line to the storage, report, check and link code. Loads go into fresh
 * objects that are copied to the caller only on success, so a failed load leaves the caller's data
 * as it was. The different result types of radio and control unit files are both turned into a
 * FileOutcome, whose message is never left empty by a missing reason: a general cannot-open text
 * takes its place.
 */
#include "cli/core_adapter.h"

#include <unistd.h>

#include <memory>

#include "codec/control_unit_image.h"
#include "codec/eeprom_image.h"
#include "link/com_ports.h"
#include "reports/control_unit_report.h"
#include "storage/config_file.h"
#include "storage/link_settings_file.h"
#include "storage/message_file.h"
#include "checks/conventional_worksheet_checks.h"
#include "checks/kdx_worksheet_checks.h"

FileOutcome load_radio_data_file(const std::string& path, RadioType type, RadioConfiguration& config)
{
    // The reader's target asks for a second configuration besides the one that receives the file.
    // Both are kept on the heap rather than the stack.
    auto buffer = std::make_unique<RadioConfiguration>();
    auto read = std::make_unique<RadioConfiguration>();
    clear_configuration(*read);
    EepromImage image{};
    FileNames files;
    files.current_file = path;
    const ConfigFileTarget target{*read, *buffer, image, type, files, {}};

    FileOutcome outcome;
    ConfigFileResult r = read_configuration_from_dialog(target, path);
    // The reader may report a failure after it has already replaced the configuration. That counts
    // as loaded, and its message is passed on as a notice instead of an error.
    if (r.ok || r.configuration_replaced) {
        outcome.ok = true;
        outcome.notice = r.message;
        config = *read;
    } else {
        outcome.message = r.message.empty() ? cfg_msg_cannot_open : r.message;
    }
    return outcome;
}

// The unit is changed only when the file loads and names one; otherwise the caller's value stands.
FileOutcome load_unit_data_file(const std::string& path, RadioType& unit, ControlUnitMessages& messages)
{
    auto read = std::make_unique<ControlUnitMessages>();
    set_default_messages(*read);
    ControlUnitImage image{};
    FileOutcome outcome;
    CuFileResult r = read_control_unit_file(*read, image, path, true);
    if (r.ok) {
        outcome.ok = true;
        messages = *read;
        if (r.unit_found) unit = *r.unit_found;
    } else {
        // The message is a pointer here and may be null, which must not be assigned to a string.
        outcome.message = r.message ? r.message : cu_msg_cannot_open;
    }
    return outcome;
}

FileOutcome save_unit_data_file(const std::string& path, const ControlUnitMessages& messages)
{
    FileOutcome outcome;
    CuFileResult r = write_control_unit_file(messages, path);
    outcome.ok = r.ok;
    if (!r.ok) outcome.message = r.message ? r.message : cu_msg_cannot_open;
    return outcome;
}

std::string unit_report_body(const ControlUnitMessages& messages, RadioType unit, const std::string& file_name)
{
    return control_unit_report_text(messages, unit, file_name);
}

void write_unit_system_printout(std::ostream& out, const ControlUnitMessages& messages, RadioType unit, int slot)
{
    write_control_unit_system_printout(out, messages, unit, slot);
}

// Hands over the check functions themselves; no channel is checked here.
ChannelChecks worksheet_channel_checks()
{
    ChannelChecks checks;
    checks.kdx = check_kdx_channels;
    checks.conventional = check_conventional_channels;
    return checks;
}

std::string com1_device()
{
    // As the screens do: CHANWISE_COM1, else the device chosen for COM1 in the
    // link settings beside chanwise.cfg of this folder, else /dev/ttyS0.
    char cwd[4096];
    // getcwd returns null when the path does not fit the buffer or the folder is gone; "." then
    // still stands for the current folder.
    const std::string here = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // Index 0 is COM1 in both places. The link settings are an argument, so they are read on every
    // call, even when the environment variable decides.
    return com_device_path(0, read_link_settings(here).com_device[0]);
}
