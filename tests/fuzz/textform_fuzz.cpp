// The text form (YAML) import of a radio configuration and of the control unit
// message data, on documents of arbitrary bytes, for every radio type.
//
// Properties: an import that reports problems leaves the worksheet as it was and
// names at least one problem; an import that succeeds gives a worksheet whose
// export imports back to the very same records, and exports to the same text.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "textform/text_form.h"

namespace {

const RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};
const RadioType unit_types[] = {RadioType::kdx_control_unit, RadioType::corvane_control_unit};

template <typename Record, typename Import, typename Export>
void check_import(const std::string& text, RadioType type, Import import, Export export_)
{
    auto record = fuzz::fresh<Record>();
    std::memset(record.get(), 0x5C, sizeof *record);
    auto before = std::make_unique<Record>(*record);
    const textform::ImportResult r = import(text, type, *record);
    if (!r.ok) {
        FUZZ_CHECK(!r.problems.empty());
        for (const textform::TextProblem& p : r.problems) FUZZ_CHECK(!textform::problem_text(p).empty());
        FUZZ_CHECK(fuzz::same_bytes(*record, *before));
        return;
    }
    FUZZ_CHECK(r.problems.empty());
    const std::string exported = export_(*record, type);
    auto again = std::make_unique<Record>(*before);
    const textform::ImportResult r2 = import(exported, type, *again);
    FUZZ_CHECK(r2.ok);
    FUZZ_CHECK(fuzz::same_bytes(*again, *record));
    FUZZ_CHECK(export_(*again, type) == exported);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int choice = in.pick(6);
    const std::string text(reinterpret_cast<const char*>(in.data()), in.size());
    if (choice < 4) {
        check_import<RadioConfiguration>(text, radio_types[choice], textform::import_configuration,
                                         textform::export_configuration);
    } else {
        check_import<ControlUnitMessages>(text, unit_types[choice - 4], textform::import_control_unit,
                                          textform::export_control_unit);
    }
    return 0;
}
