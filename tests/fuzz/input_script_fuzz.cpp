// The --input script: any file must load or be refused with a LoadError naming the entry, and a loaded
// script must play through the input frames it names.
#include "engine/input/input.h"
#include "engine/scene/load_error.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchDir() / "input.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    engine::Input input;
    try {
        input.loadScript(file);
    } catch (const engine::LoadError&) {
        return 0;
    }
    for (long frame = 0; frame < 64; ++frame) input.beginFrame(frame);
    return 0;
}
