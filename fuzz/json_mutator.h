// JsonMutator: changes a content file the way content goes wrong, for the fuzzer's structure-aware
// mutations: a number becomes an edge value (0, -1, 2^31, 1e300), a value becomes another kind, a
// key goes or a key of the format comes, an array item is dropped or repeated, one part is copied
// over another. Its output is always JSON; text that is no JSON is left to byte mutations.
#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class JsonMutator {
  public:
    /// `words`: the keys and names of the format (component types, field names, paths), used for
    /// the keys and strings it writes.
    explicit JsonMutator(std::vector<std::string> words);

    /// `text` changed one to four times, as compact JSON of at most `maxSize` bytes; nothing when
    /// `text` is no JSON or the result would not fit.
    std::optional<std::string> Mutate(std::string_view text, std::size_t maxSize,
                                      std::mt19937_64& random) const;

  private:
    std::vector<std::string> words;
};
