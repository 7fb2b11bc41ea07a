// The entry point of orvex-fuzz-NAME:
//     cmake --preset fuzz && cmake --build build/fuzz --target orvex-fuzz-save
//     mkdir -p /tmp/corpus && build/fuzz/orvex-fuzz-save /tmp/corpus tests/fuzz/cases/save -max_total_time=300
// Keep an input that fails under cases/, where the tests replay it.

#include <cstdint>

#include "engine/system/log.h"
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogEcho(false);
    orvex::FuzzTargets().at(ORVEX_FUZZ_TARGET)({reinterpret_cast<const char*>(data), size});
    return 0;
}
