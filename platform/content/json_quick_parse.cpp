#include "platform/content/json_quick_parse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Deeper than this the reader gives up whatever the limit says, so it never runs out of stack.
constexpr int kDeepest = 256;

// What each byte is to the reader, looked up once per byte in its two hot loops.
enum ByteClass : uint8_t { kOther = 0, kSpace = 1, kPlain = 2 };  // kPlain: copied as it is inside a string

constexpr std::array<uint8_t, 256> MakeClasses() {
    std::array<uint8_t, 256> classes{};
    for (int c = 0x20; c < 0x80; ++c)
        classes[c] = kPlain;
    classes['"'] = kOther;
    classes['\\'] = kOther;
    for (char c : {' ', '\n', '\r', '\t'})
        classes[static_cast<unsigned char>(c)] |= kSpace;
    return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline bool Is(char c, ByteClass what) {
    return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

// The first byte from `at` that a string cannot hold as it is (a quote, a backslash, a control
// character or one beyond ASCII), or `end`. Eight bytes are tested at a time: the lowest flagged
// byte of each test below is exact (flags above it may be false, which never matters here).
const char* EndOfPlain(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
        const auto zeroBytes = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        while (end - at >= 8) {
            uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const uint64_t flagged = zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\')) |
                                     ((word - kOnes * 0x20) & ~word & kHighs) | (word & kHighs);
            if (flagged != 0) return at + std::countr_zero(flagged) / 8;
            at += 8;
        }
    }
    while (at != end && Is(*at, kPlain))
        ++at;
    return at;
}

class QuickParser {
  public:
    QuickParser(std::string_view text, int maxDepth)
        : at(text.data()), end(text.data() + text.size()), deepest(std::min(maxDepth, kDeepest)) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return at == end;
    }

  private:
    void SkipSpace() {
        while (at != end && Is(*at, kSpace))
            ++at;
    }

    bool Value(Json& out) {
        if (at == end) return false;
        switch (*at) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"':
                out = Json::string_t();
                return String(out.get_ref<Json::string_t&>());
            case 't':
                return Literal("true", out, true);
            case 'f':
                return Literal("false", out, false);
            case 'n':
                return Literal("null", out, nullptr);
            default:
                return Number(out);
        }
    }

    template <typename T>
    bool Literal(std::string_view word, Json& out, T value) {
        if (static_cast<size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word)
            return false;
        at += word.size();
        out = value;
        return true;
    }

    bool String(std::string& out) {
        ++at;  // the opening quote
        const char* start = at;
        while (true) {
            at = EndOfPlain(at, end);
            out.append(start, at);
            if (at == end) return false;
            if (*at == '"') {
                ++at;
                return true;
            }
            if (*at != '\\') return false;  // a control character, or beyond ASCII
            if (++at == end) return false;
            switch (*at) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;  // \u escapes go to the full parser
            }
            start = ++at;
        }
    }

    static bool Digit(const char* c, const char* end) { return c != end && *c >= '0' && *c <= '9'; }

    // JSON's number grammar, then the same kinds the full parser makes: unsigned without a
    // sign, signed with one, float with a fraction or an exponent or when an integer is too long.
    bool Number(Json& out) {
        const char* start = at;
        const bool negative = *at == '-';
        if (negative) ++at;
        if (!Digit(at, end)) return false;
        if (*at == '0')
            ++at;
        else
            while (Digit(at, end))
                ++at;
        bool whole = true;
        if (at != end && *at == '.') {
            whole = false;
            ++at;
            if (!Digit(at, end)) return false;
            while (Digit(at, end))
                ++at;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            whole = false;
            ++at;
            if (at != end && (*at == '+' || *at == '-')) ++at;
            if (!Digit(at, end)) return false;
            while (Digit(at, end))
                ++at;
        }
        if (whole) {
            if (!negative) {
                uint64_t value = 0;
                if (std::from_chars(start, at, value).ec == std::errc()) {
                    out = static_cast<Json::number_unsigned_t>(value);
                    return true;
                }
            } else {
                int64_t value = 0;
                if (std::from_chars(start, at, value).ec == std::errc()) {
                    out = static_cast<Json::number_integer_t>(value);
                    return true;
                }
            }
        }
        double value = 0.0;
        if (ShortDecimal(start, at, value)) {
            out = static_cast<Json::number_float_t>(value);
            return true;
        }
        // Out of range either way goes to the full parser, which decides what that means. Both ways
        // of reading round correctly, so they give the full parser's (strtod's) value.
#if defined(__cpp_lib_to_chars)
        const auto [stop, error] = std::from_chars(start, at, value);
        if (error != std::errc() || stop != at || !std::isfinite(value)) return false;
#else
        // No floating-point from_chars in this library: strtod on a terminated copy.
        char digits[64];
        const size_t length = static_cast<size_t>(at - start);
        if (length >= sizeof digits) return false;
        std::memcpy(digits, start, length);
        digits[length] = '\0';
        char* stop = nullptr;
        errno = 0;
        value = std::strtod(digits, &stop);
        if (errno != 0 || stop != digits + length || !std::isfinite(value)) return false;
#endif
        out = static_cast<Json::number_float_t>(value);
        return true;
    }

    // A decimal of at most 2^53 in its digits and a power of ten within 10^±22 (all of content's
    // numbers): both are exact doubles, so one multiplication or division rounds the value exactly as
    // strtod would, at a fraction of its cost. `start..stop` is a valid JSON number.
    static bool ShortDecimal(const char* start, const char* stop, double& value) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr uint64_t kExact = uint64_t{1} << 53;
        const char* c = start;
        const bool negative = *c == '-';
        if (negative) ++c;
        uint64_t digits = 0;
        int scale = 0;  // the power of ten the digits are multiplied by
        bool point = false;
        for (; c != stop && *c != 'e' && *c != 'E'; ++c) {
            if (*c == '.') {
                point = true;
                continue;
            }
            if (digits > (kExact - 9) / 10) return false;
            digits = digits * 10 + static_cast<uint64_t>(*c - '0');
            if (point) --scale;
        }
        if (c != stop) {
            ++c;
            const bool down = *c == '-';
            if (*c == '-' || *c == '+') ++c;
            int exponent = 0;
            for (; c != stop; ++c) {
                if (exponent > 1000) return false;
                exponent = exponent * 10 + (*c - '0');
            }
            scale += down ? -exponent : exponent;
        }
        if (scale < -22 || scale > 22) return false;
        const double magnitude = static_cast<double>(digits);
        value = scale >= 0 ? magnitude * kPowers[scale] : magnitude / kPowers[-scale];
        if (negative) value = -value;
        return true;
    }

    bool Array(Json& out) {
        if (++depth > deepest) return false;
        ++at;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (at != end && *at == ']') {
            ++at;
            --depth;
            return true;
        }
        // Most arrays in content are short (vectors, colours): one allocation for their first four.
        items.reserve(4);
        while (true) {
            SkipSpace();
            items.emplace_back();
            if (!Value(items.back())) return false;
            SkipSpace();
            if (at == end) return false;
            if (*at == ',') {
                ++at;
                continue;
            }
            if (*at != ']') return false;
            ++at;
            --depth;
            return true;
        }
    }

    bool Object(Json& out) {
        if (++depth > deepest) return false;
        ++at;
        // Members gather on a stack shared by every object being read (growing it moves keys
        // freely, which the object's own const keys would not), then move into the object at once.
        const size_t first = members.size();
        SkipSpace();
        if (at != end && *at == '}') {
            ++at;
        } else {
            while (true) {
                SkipSpace();
                if (at == end || *at != '"') return false;
                std::string key;
                if (!String(key)) return false;
                SkipSpace();
                if (at == end || *at != ':') return false;
                ++at;
                SkipSpace();
                // A repeated key keeps its first place and takes the last value, as in the full parser.
                size_t slot = first;
                while (slot < members.size() && members[slot].first != key)
                    ++slot;
                if (slot == members.size()) members.emplace_back(std::move(key), nullptr);
                Json value;
                if (!Value(value)) return false;
                members[slot].second = std::move(value);
                SkipSpace();
                if (at == end) return false;
                if (*at == ',') {
                    ++at;
                    continue;
                }
                if (*at != '}') return false;
                ++at;
                break;
            }
        }
        out = Json::object();
        auto& object = out.get_ref<Json::object_t&>();
        object.reserve(members.size() - first);
        for (size_t i = first; i < members.size(); ++i)
            object.Container::emplace_back(std::move(members[i].first), std::move(members[i].second));
        members.resize(first);
        --depth;
        return true;
    }

    const char* at;
    const char* end;
    int deepest;
    int depth = 0;
    std::vector<std::pair<std::string, Json>> members;
};

}  // namespace

std::optional<Json> QuickParseJson(std::string_view text, int maxDepth) {
    Json document;
    QuickParser parser(text, maxDepth);
    if (!parser.Document(document)) return std::nullopt;
    return document;
}

}  // namespace engine
