#include "platform/content/json_file.h"

#include <fstream>
#include <map>
#include <system_error>

#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/json_quick_parse.h"

namespace engine {

namespace {
// Finds where arrays and objects nest deeper than `maxDepth` (outside strings), before the
// parser sees the text. Malformed text is left for the parser to describe.
void CheckDepth(const std::string& text, int maxDepth, const std::string& file) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                throw ContentError(file, "",
                                   "line " + std::to_string(line) + ", column " + std::to_string(column) +
                                       ": arrays and objects nest deeper than the limit of " +
                                       std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// "[json.exception.parse_error.101] parse error at line 2, ..." -> "parse error at line 2, ...".
std::string WithoutExceptionTag(const std::string& what) {
    const size_t close = what.find("] ");
    return what.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? what.substr(close + 2)
                                                                                : what;
}
struct KeptDocument {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::size_t maxFileBytes = 0;
    int maxDepth = 0;
    std::shared_ptr<const Json> document;
};

// Few distinct files exist (the build list, scenes, prefabs); the bound only guards against a
// caller that walks a whole folder of them.
constexpr size_t kMaxKeptDocuments = 256;

// Never destroyed: freeing every kept document as the process exits is work for nothing.
std::map<std::string, KeptDocument>& Kept() {
    static auto* kept = new std::map<std::string, KeptDocument>;
    return *kept;
}
}  // namespace

std::shared_ptr<const Json> ReadContentJsonShared(std::string_view relative) {
    std::string why;
    const auto file = ContentRoot::Resolve(relative, why);
    if (!file) throw ContentError(std::string(relative), "", why);
    return ReadJsonFileShared(*file, std::string(relative));
}

std::shared_ptr<const Json> ReadJsonFileShared(const std::filesystem::path& file,
                                               const std::string& displayName) {
    const ContentLimits& limits = ContentRoot::Limits();
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const auto modified = std::filesystem::last_write_time(file, timeError);
    const bool stamped = !sizeError && !timeError;
    auto& kept = Kept();
    const std::string key = file.string();
    if (stamped) {
        if (auto found = kept.find(key); found != kept.end()) {
            const KeptDocument& k = found->second;
            if (k.size == size && k.modified == modified && k.maxFileBytes == limits.maxFileBytes &&
                k.maxDepth == limits.maxDepth)
                return k.document;
        }
    }
    auto document = std::make_shared<const Json>(ReadJsonFile(file, displayName));
    if (stamped) {
        if (kept.size() >= kMaxKeptDocuments) kept.clear();
        kept[key] = {size, modified, limits.maxFileBytes, limits.maxDepth, document};
    }
    return document;
}

void ForgetSharedJson() {
    Kept().clear();
}

Json ReadContentJson(std::string_view relative) {
    std::string why;
    const auto file = ContentRoot::Resolve(relative, why);
    if (!file) throw ContentError(std::string(relative), "", why);
    return ReadJsonFile(*file, std::string(relative));
}

Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    const ContentLimits& limits = ContentRoot::Limits();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "the file cannot be opened");
    // Read until the end or past the limit rather than trusting the size the file system reports.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= limits.maxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) throw ContentError(displayName, "", "the file cannot be read");
    if (text.size() > limits.maxFileBytes)
        throw ContentError(displayName, "",
                           "the file is larger than the limit of " + std::to_string(limits.maxFileBytes) +
                               " bytes for one content file");
    // Content as the tools write it reads quickly; anything else (and every mistake, so that the
    // messages say where it is) goes through the depth check and the full parser.
    if (std::optional<Json> quick = QuickParseJson(text, limits.maxDepth)) return std::move(*quick);
    CheckDepth(text, limits.maxDepth, displayName);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(displayName, "", "malformed JSON: " + WithoutExceptionTag(e.what()));
    }
}

}  // namespace engine
