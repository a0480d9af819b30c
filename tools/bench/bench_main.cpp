// chanwise_bench: the in-process half of `make bench`. For each radio and control
// unit type it times encoding and decoding a full configuration, writing and
// reading its data file, and rendering its printed report (Google Benchmark).
//
//   chanwise_bench --files DIR          write the full configurations as DIR/<type>.dat
//   chanwise_bench [benchmark options]  run the benchmarks (--benchmark_format=json ...)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench_configs.h"
#include "codec/control_unit_image.h"
#include "codec/eeprom_codec.h"
#include "reports/config_report.h"
#include "reports/control_unit_report.h"
#include "storage/config_file.h"
#include "storage/message_file.h"

namespace {

// Must be set before register_radio and register_unit run, because they copy it into each
// benchmark's path; a later change would not reach them.
std::string g_scratch;  // folder of the data files the file benchmarks write and read

// What a data-file read works on: the configuration, the file buffer, the image a
// text dump would leave and the file names.
struct ReadState {
    RadioConfiguration config{};
    RadioConfiguration file_buffer{};
    EepromImage image{};
    FileNames files{};
};

// SkipWithError only marks the run as failed and does not leave the benchmark function, so callers
// write "return fail(...)" to get out of the timing loop as well.
void fail(benchmark::State& state, const char* what)
{
    state.SkipWithError(what);
}

// Registers five benchmarks for one radio, named operation/type, such as encode/P. Nothing is
// measured here: the lambdas run later, from RunSpecifiedBenchmarks, when this function has
// returned. They therefore capture type and path by value; a reference would dangle by then.
void register_radio(const BenchType& t)
{
    const RadioType type = t.type;
    const std::string name = t.cli_name;
    const std::string path = g_scratch + "/" + name + ".dat";

    benchmark::RegisterBenchmark(("encode/" + name).c_str(), [type](benchmark::State& state) {
        const RadioConfiguration full = full_configuration(type);
        RadioConfiguration config = full;
        EepromImage image{};
        // Only the passes of this loop are timed, so building the configuration above stays out of
        // the result. The same split between setup and loop holds in the other benchmarks.
        for (auto _ : state) {
            if (!encode_eeprom(config, type, image).ok) return fail(state, "encode refused the configuration");
            // Makes the compiler treat the image as used, so it cannot drop the encoding whose
            // result nobody reads.
            benchmark::DoNotOptimize(image);
        }
    });
    benchmark::RegisterBenchmark(("decode/" + name).c_str(), [type](benchmark::State& state) {
        RadioConfiguration config = full_configuration(type);
        EepromImage image{};
        // The image to decode is made once, before timing starts. After that config has served as
        // the source and is reused as the target of every decode.
        if (!encode_eeprom(config, type, image).ok) return fail(state, "encode refused the configuration");
        for (auto _ : state) {
            decode_eeprom(image, type, config);
            benchmark::DoNotOptimize(config);
        }
    });
    benchmark::RegisterBenchmark(("file_write/" + name).c_str(), [type, path](benchmark::State& state) {
        const RadioConfiguration config = full_configuration(type);
        for (auto _ : state) {
            if (!write_configuration_file(config, path).ok) return fail(state, "data file not written");
        }
    });
    benchmark::RegisterBenchmark(("file_read/" + name).c_str(), [type, path](benchmark::State& state) {
        // Writes its own input instead of relying on file_write, so this benchmark also works when
        // a filter selects it alone. The write happens before the loop and is not timed.
        if (!write_configuration_file(full_configuration(type), path).ok) return fail(state, "data file not written");
        ReadState st;
        const ConfigFileTarget target{st.config, st.file_buffer, st.image, type, st.files, {}};
        for (auto _ : state) {
            if (!read_configuration_file(target, path, true, false).ok) return fail(state, "data file not read");
            benchmark::DoNotOptimize(st.config);
        }
    });
    benchmark::RegisterBenchmark(("report/" + name).c_str(), [type](benchmark::State& state) {
        const RadioConfiguration config = full_configuration(type);
        for (auto _ : state) {
            // A fresh stream for each pass keeps the report from growing with the number of
            // passes; creating it and copying its text out with str() are part of the measured
            // time.
            std::ostringstream out;
            write_configuration_report(out, config, type, system_count_of(type), "chanwise.dat");
            benchmark::DoNotOptimize(out.str().size());
        }
    });
}

// The control unit counterpart of register_radio, with the same five operation names, so that
// results can be compared across all types. The lambdas again capture by value because they
// outlive this call.
void register_unit(const BenchType& t)
{
    const RadioType type = t.type;
    const std::string name = t.cli_name;
    const std::string path = g_scratch + "/" + name + ".dat";

    benchmark::RegisterBenchmark(("encode/" + name).c_str(), [type](benchmark::State& state) {
        const ControlUnitMessages m = full_unit_messages();
        ControlUnitImage image{};
        for (auto _ : state) {
            encode_control_unit_image(m, type, image);
            benchmark::DoNotOptimize(image);
        }
    });
    benchmark::RegisterBenchmark(("decode/" + name).c_str(), [type](benchmark::State& state) {
        // Serves first as the source of the image and then as the target of each decode.
        ControlUnitMessages m = full_unit_messages();
        ControlUnitImage image{};
        encode_control_unit_image(m, type, image);
        RadioType found = type;
        for (auto _ : state) {
            if (!decode_control_unit_image(image, m, found)) return fail(state, "image not decoded");
            benchmark::DoNotOptimize(m);
        }
    });
    // Captures the path alone, since write_control_unit_file takes no type; the two unit types
    // still write to different files because their names differ.
    benchmark::RegisterBenchmark(("file_write/" + name).c_str(), [path](benchmark::State& state) {
        const ControlUnitMessages m = full_unit_messages();
        for (auto _ : state) {
            if (!write_control_unit_file(m, path).ok) return fail(state, "message file not written");
        }
    });
    benchmark::RegisterBenchmark(("file_read/" + name).c_str(), [path](benchmark::State& state) {
        // As for the radios, the file is created here, untimed, so the read does not depend on
        // another benchmark having run.
        if (!write_control_unit_file(full_unit_messages(), path).ok) return fail(state, "message file not written");
        ControlUnitMessages m{};
        ControlUnitImage image{};
        for (auto _ : state) {
            if (!read_control_unit_file(m, image, path, true).ok) return fail(state, "message file not read");
            benchmark::DoNotOptimize(m);
        }
    });
    benchmark::RegisterBenchmark(("report/" + name).c_str(), [type](benchmark::State& state) {
        const ControlUnitMessages m = full_unit_messages();
        for (auto _ : state) {
            std::string text = control_unit_report_text(m, type, "ctrlunit.dat");
            benchmark::DoNotOptimize(text.size());
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Matches only when --files and one folder are the whole command line. Anything else goes on
    // to the benchmark library, which rejects --files as an unknown argument.
    if (argc == 3 && std::string(argv[1]) == "--files") {
        std::string error;
        if (!write_bench_files(argv[2], error)) {
            std::fprintf(stderr, "chanwise_bench: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The six X characters must end the string, as
    // mkdtemp requires.
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/chanwise-bench-XXXXXX";
    // mkdtemp creates the folder and writes the chosen name over the X characters in place, so it
    // needs the string's writable buffer, and g_scratch can be taken from tmpl only afterwards.
    if (!mkdtemp(tmpl.data())) {
        std::perror("chanwise_bench: scratch folder");
        return 1;
    }
    g_scratch = tmpl;
    for (const BenchType& t : bench_types) {
        if (t.control_unit) register_unit(t);
        else register_radio(t);
    }
    // Initialize takes the options it knows out of argv, so whatever is left over is an unknown
    // argument and ends the program with code 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With an error_code, remove_all does not throw for file system errors, so a scratch folder
    // that cannot be deleted leaves the exit code at 0.
    std::error_code ec;
    std::filesystem::remove_all(g_scratch, ec);
    return 0;
}
