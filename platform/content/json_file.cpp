#include "platform/content/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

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

// The parser's number overflow (a literal such as 1e309 that no double holds).
constexpr int kNumberOverflow = 406;

// Builds the document as the parser reads it, knowing at every moment the JSON pointer of the
// value being read, so that a value the parser refuses is reported where it sits.
class DocumentBuilder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t&) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Enter(Json::object()); }
    bool key(string_t& name) {
        open.back().key = name;
        return true;
    }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(Json::array()); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
        refusal = Refusal{error.id, token, PointerHere(), WithoutExceptionTag(error.what())};
        return false;
    }

    struct Refusal {
        int id;
        std::string token;
        std::string pointer;
        std::string what;
    };
    std::optional<Refusal> refusal;
    Json document;

  private:
    struct Level {
        Json* value;
        std::string key;  // objects: the key whose value comes next
    };

    // Where the next value goes: the root, the next array item or the value of the last key.
    Json& Slot() {
        if (open.empty()) return document;
        Json& container = *open.back().value;
        if (container.is_array()) return container.emplace_back();
        return container[open.back().key];
    }
    bool Put(Json value) {
        Slot() = std::move(value);
        return true;
    }
    bool Enter(Json empty) {
        Json& slot = Slot();
        slot = std::move(empty);
        open.push_back({&slot, {}});
        return true;
    }
    bool Leave() {
        open.pop_back();
        return true;
    }
    std::string PointerHere() const {
        std::string pointer;
        for (size_t i = 0; i < open.size(); ++i) {
            const Json& container = *open[i].value;
            // An outer array already holds the open item; the innermost has not stored its next yet.
            const size_t inside = i + 1 < open.size() ? 1 : 0;
            pointer += "/" + (container.is_array() ? std::to_string(container.size() - inside)
                                                   : PointerToken(open[i].key));
        }
        return pointer;
    }

    std::vector<Level> open;
};

// A long literal is shown by its start and its length.
std::string ShownToken(const std::string& token) {
    constexpr size_t kLongest = 24;
    if (token.size() <= kLongest) return token;
    return token.substr(0, kLongest) + "... (" + std::to_string(token.size()) + " characters)";
}
// One content file held open for reading, with what one fstat said of it.
class OpenFile {
  public:
    // Opening a pipe without O_NONBLOCK would wait for a writer for ever; reading a regular file is
    // unaffected by it.
    explicit OpenFile(const std::filesystem::path& file)
        : fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd >= 0 && ::fstat(fd, &status) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool ok() const { return fd >= 0; }
    bool regular() const { return S_ISREG(status.st_mode); }
    std::uintmax_t size() const { return static_cast<std::uintmax_t>(status.st_size); }
    int64_t modified() const {
        return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    }

    // Reads until the end or past `limit` (rather than trusting the size fstat gave); false when a
    // read fails.
    bool ReadAll(std::string& text, std::size_t limit) const {
        char chunk[1 << 16];
        while (text.size() <= limit) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0) return true;
            if (got < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            text.append(chunk, static_cast<size_t>(got));
        }
        return true;
    }

  private:
    int fd;
    struct stat status {};
};

Json ParseFile(const OpenFile& opened, const std::string& displayName);

struct KeptDocument {
    std::uintmax_t size = 0;
    int64_t modified = 0;  // nanoseconds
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
    const OpenFile opened(file);
    auto& kept = Kept();
    const std::string key = file.string();
    if (opened.ok() && opened.regular()) {
        if (auto found = kept.find(key); found != kept.end()) {
            const KeptDocument& k = found->second;
            if (k.size == opened.size() && k.modified == opened.modified() &&
                k.maxFileBytes == limits.maxFileBytes && k.maxDepth == limits.maxDepth)
                return k.document;
        }
    }
    auto document = std::make_shared<const Json>(ParseFile(opened, displayName));
    if (kept.size() >= kMaxKeptDocuments) kept.clear();
    kept[key] = {opened.size(), opened.modified(), limits.maxFileBytes, limits.maxDepth, document};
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
    return ParseFile(OpenFile(file), displayName);
}

namespace {
Json ParseFile(const OpenFile& opened, const std::string& displayName) {
    const ContentLimits& limits = ContentRoot::Limits();
    if (!opened.ok()) throw ContentError(displayName, "", "the file cannot be opened");
    // A folder or a device is no file to read (a device might never end).
    if (!opened.regular())
        throw ContentError(displayName, "", "the file is not a regular file (a folder, pipe or device)");
    std::string text;
    if (!opened.ReadAll(text, limits.maxFileBytes))
        throw ContentError(displayName, "", "the file cannot be read");
    if (text.size() > limits.maxFileBytes)
        throw ContentError(displayName, "",
                           "the file is larger than the limit of " + std::to_string(limits.maxFileBytes) +
                               " bytes for one content file");
    // Content as the tools write it reads quickly; anything else (and every mistake, so that the
    // messages say where it is) goes through the depth check and the full parser.
    if (std::optional<Json> quick = QuickParseJson(text, limits.maxDepth)) return std::move(*quick);
    CheckDepth(text, limits.maxDepth, displayName);
    DocumentBuilder builder;
    if (Json::sax_parse(text, &builder)) return std::move(builder.document);
    const DocumentBuilder::Refusal& refusal = *builder.refusal;
    // A number too large for a double is a bad value, not bad syntax: say where it is.
    if (refusal.id == kNumberOverflow)
        throw ContentError(displayName, refusal.pointer.empty() ? "/" : refusal.pointer,
                           "expected a number a double can hold (at most about 1.8e308 either way), got " +
                               ShownToken(refusal.token));
    throw ContentError(displayName, "", "malformed JSON: " + refusal.what);
}
}  // namespace

}  // namespace engine
