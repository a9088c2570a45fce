// The fuzzer's mutations: mostly structure-aware (JsonMutator), so inputs stay content the
// loaders read deeply, and now and then the fuzzer's own byte mutations, which also break the
// JSON itself. Linked into the libFuzzer build only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>

#include "fuzz/format_words.h"
#include "fuzz/json_mutator.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    static const JsonMutator mutator(FormatWords());
    std::mt19937_64 random(seed);
    if (random() % 4 != 0) {
        const auto text = std::string_view(reinterpret_cast<const char*>(data), size);
        if (const auto changed = mutator.Mutate(text, maxSize, random)) {
            std::memcpy(data, changed->data(), changed->size());
            return changed->size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
