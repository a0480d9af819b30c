// The text form's import on arbitrary documents, for every radio type and both
// control units.
//
// Properties: an import either gives back a configuration or lists at least one
// problem, each with a message; a refused import leaves its target as it was; an
// accepted one exports to a document that imports again to the same records and
// exports to the same bytes.
#include <string>

#include "fuzz/fuzz_support.h"
#include "storage/config_file.h"
#include "textform/text_form.h"

namespace {

constexpr RadioType types[] = {RadioType::type_a, RadioType::type_b, RadioType::type_c, RadioType::type_p,
                               RadioType::kdx_control_unit, RadioType::corvane_control_unit};

void check_problems(const textform::ImportResult& r)
{
    FUZZ_CHECK(r.ok == r.problems.empty());
    for (const textform::TextProblem& p : r.problems) FUZZ_CHECK(!p.message.empty());
}

void radio(const std::string& text, RadioType type)
{
    auto out = fuzz::fresh<RadioConfiguration>();
    const auto untouched = fuzz::fresh<RadioConfiguration>();
    const textform::ImportResult r = textform::import_configuration(text, type, *out);
    check_problems(r);
    if (!r.ok) {
        FUZZ_CHECK(fuzz::same_bytes(*out, *untouched));
        return;
    }
    const std::string again = textform::export_configuration(*out, type);
    auto back = fuzz::fresh<RadioConfiguration>();
    FUZZ_CHECK(textform::import_configuration(again, type, *back).ok);
    FUZZ_CHECK(data_file_image(*back) == data_file_image(*out));
    FUZZ_CHECK(textform::export_configuration(*back, type) == again);
}

void unit(const std::string& text, RadioType type)
{
    auto out = fuzz::fresh<ControlUnitMessages>();
    const auto untouched = fuzz::fresh<ControlUnitMessages>();
    const textform::ImportResult r = textform::import_control_unit(text, type, *out);
    check_problems(r);
    if (!r.ok) {
        FUZZ_CHECK(fuzz::same_bytes(*out, *untouched));
        return;
    }
    const std::string again = textform::export_control_unit(*out, type);
    auto back = fuzz::fresh<ControlUnitMessages>();
    FUZZ_CHECK(textform::import_control_unit(again, type, *back).ok);
    FUZZ_CHECK(fuzz::same_bytes(*back, *out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const RadioType type = types[in.pick(6)];
    const std::string text(reinterpret_cast<const char*>(in.data()), in.size());
    if (is_control_unit(type)) unit(text, type);
    else radio(text, type);
    return 0;
}
