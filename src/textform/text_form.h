// The text form of a radio configuration and of the control-unit message data: a
// YAML document that a technician can read, diff and keep in version control.
//
// Export writes the worksheet's fields in worksheet order under their own names,
// values as they are typed (800, 3.0, Y, "HQ NORTH"), with a comment heading that
// names what the file is and the program version; the same data always gives the
// same bytes. Import reads such a document back and checks it as the worksheets
// would: every field's range and letters, then the worksheets' acceptance checks,
// then the encoder checks of the radio type. It reports every problem it finds,
// each with its key path and line; with any problem it gives nothing back.
//
// Import of an export gives back the same records, byte for byte, except the bytes
// no screen or codec reads (reserved fields, fill bytes beside letters, bytes after
// a text's terminator), which it sets to zero.
#pragma once

#include <string>
#include <vector>

#include "model/message_data.h"
#include "model/radio_config.h"

namespace textform {

struct TextProblem {
    std::string path;   // "systems[3].groups[2].decode_id"; empty for the document
    int line = 0;       // 1-based; 0 when there is none
    std::string message;
};

// "systems[3].groups[2].decode_id: line 41: must be 0 to 250".
std::string problem_text(const TextProblem& problem);

struct ImportResult {
    bool ok = false;
    std::vector<TextProblem> problems;   // empty when ok
};

// The radio types by the name a document gives: "Type A", ..., "KDX Control Unit",
// "Corvane Control Unit".
const char* radio_type_name(RadioType type);

// Radio types A, B, C and P.
std::string export_configuration(const RadioConfiguration& config, RadioType type);
// `out` is written only when the document has no problem.
ImportResult import_configuration(const std::string& text, RadioType type, RadioConfiguration& out);

// The two control unit types.
std::string export_control_unit(const ControlUnitMessages& messages, RadioType type);
ImportResult import_control_unit(const std::string& text, RadioType type, ControlUnitMessages& out);

// One line per field whose value differs, "systems[2].home_repeater: 3 -> 5", in
// document order; a field only one side has shows "(none)" on the other.
std::vector<std::string> diff_configurations(const RadioConfiguration& a, const RadioConfiguration& b,
                                             RadioType type);
std::vector<std::string> diff_control_units(const ControlUnitMessages& a, const ControlUnitMessages& b,
                                            RadioType type);

}  // namespace textform
