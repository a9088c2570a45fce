// Replays inputs through the content fuzz target without the fuzzer: the test suite's check that
// every input in fuzz/regressions/ (each once a crash) still loads and plays cleanly.
//
//   content_fuzz_replay FILE|FOLDER...   every file given, and every file in each folder
//   content_fuzz_replay --dictionary     the fuzzer's dictionary, from the registered components
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/content_fuzz.h"
#include "fuzz/format_words.h"

namespace {

namespace fs = std::filesystem;

// A dictionary line: the word as a JSON string, quotes and backslashes escaped for the fuzzer.
std::string Entry(const std::string& word) {
    std::string quoted = "\"\\\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += "\\\\\\";
        quoted += c;
    }
    return quoted + "\\\"\"";
}

int PrintDictionary() {
    std::printf(
        "# The content format's keys and names, as JSON strings (content_fuzz_replay --dictionary).\n");
    for (const std::string& word : FormatWords())
        std::printf("%s\n", Entry(word).c_str());
    return 0;
}

std::vector<fs::path> FilesIn(const fs::path& given) {
    std::vector<fs::path> files;
    if (fs::is_directory(given)) {
        for (const auto& entry : fs::directory_iterator(given))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(given);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--dictionary") return PrintDictionary();
    if (argc < 2) {
        std::fprintf(stderr, "usage: content_fuzz_replay FILE|FOLDER... | --dictionary\n");
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : FilesIn(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "content_fuzz_replay: cannot read %s\n", file.c_str());
                return 2;
            }
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
