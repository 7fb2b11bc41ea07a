// The entry point of orvex-fuzz-NAME:
//     cmake --preset fuzz && cmake --build build/fuzz --target orvex-fuzz-save
//     mkdir -p /tmp/corpus && build/fuzz/orvex-fuzz-save /tmp/corpus tests/fuzz/cases/save -max_total_time=300
// The first folder named, if it is empty, is given the target's seeds first.
// Keep an input that fails under cases/, where the tests replay it.

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/system/log.h"
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        const std::filesystem::path corpus = (*argv)[i];
        if ((*argv)[i][0] == '-' || !std::filesystem::is_directory(corpus)) continue;
        if (std::filesystem::is_empty(corpus)) {
            int number = 0;
            for (const std::string& seed : orvex::FuzzSeeds(ORVEX_FUZZ_TARGET))
                std::ofstream(corpus / fmt::format("seed-{}", ++number), std::ios::binary) << seed;
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogEcho(false);
    orvex::FuzzTargets().at(ORVEX_FUZZ_TARGET)({reinterpret_cast<const char*>(data), size});
    return 0;
}
