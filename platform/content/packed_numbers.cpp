/*
 * Converts between bytes and base64 text, and reads such text as arrays of floats or 16-bit
 * unsigned integers. The typed readers share one template, which decodes the text and copies the
 * bytes straight into a vector. Decoding is strict, and text that breaks a rule gives nullopt
 * rather than a partial result.
 */
#include "platform/content/packed_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "packed numbers are copied as they lie in memory");

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Valid values fit in six bits, so OR-ing several together exceeds 63 exactly when one of them is
// kNone. '=' maps to kNone too, which refuses padding anywhere but at the end.
constexpr uint8_t kNone = 0xff;

constexpr std::array<uint8_t, 256> MakeValues() {
    std::array<uint8_t, 256> values{};
    for (uint8_t& v : values)
        v = kNone;
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return values;
}

constexpr std::array<uint8_t, 256> kValues = MakeValues();

template <class T>
std::optional<std::vector<T>> Unpack(std::string_view text) {
    const std::optional<std::string> bytes = DecodeBase64(text);
    // The bytes must fill whole elements: "AAAA" decodes to three bytes, which fit neither a float
    // nor a uint16_t.
    if (!bytes || bytes->size() % sizeof(T) != 0) return std::nullopt;
    std::vector<T> values(bytes->size() / sizeof(T));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty()) std::memcpy(values.data(), bytes->data(), bytes->size());
    return values;
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string bytes(text.size() / 4 * 3 - padding, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const size_t whole = padding == 0 ? text.size() : text.size() - 4;  // groups of three full bytes
    for (size_t i = 0; i < whole; i += 4, out += 3) {
        const uint32_t a = kValues[in[i]], b = kValues[in[i + 1]], c = kValues[in[i + 2]],
                       d = kValues[in[i + 3]];
        if ((a | b | c | d) > 63) return std::nullopt;  // a character outside the alphabet
        const uint32_t group = a << 18 | b << 12 | c << 6 | d;
        out[0] = static_cast<unsigned char>(group >> 16);
        out[1] = static_cast<unsigned char>(group >> 8);
        out[2] = static_cast<unsigned char>(group);
    }
    if (padding == 0) return bytes;
    const unsigned char* last = in + whole;
    const uint32_t a = kValues[last[0]], b = kValues[last[1]], c = padding == 1 ? kValues[last[2]] : 0;
    if ((a | b | c) > 63) return std::nullopt;
    // For example, "TWE=" gives 0x4D6100, whose low byte is zero, so it decodes to 0x4D 0x61.
    // "TWF=" gives 0x4D6140 and is refused.
    const uint32_t group = a << 18 | b << 12 | c << 6;
    // Bits past the last byte must be zero, so each byte string has one spelling.
    if ((padding == 2 && (group & 0xffff) != 0) || (padding == 1 && (group & 0xff) != 0)) return std::nullopt;
    out[0] = static_cast<unsigned char>(group >> 16);
    if (padding == 1) out[1] = static_cast<unsigned char>(group >> 8);
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        // Missing bytes count as zero, which leaves the unused bits zero as DecodeBase64 demands.
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // `count` bytes need `count + 1` characters, so a single byte becomes two characters and
        // two '='.
        for (size_t k = 0; k < 4; ++k)
            text.push_back(k <= count ? kAlphabet[group >> (18 - 6 * k) & 63] : '=');
    }
    return text;
}

// One NaN or infinity refuses the whole array, while empty text gives an empty vector, not
// nullopt.
std::optional<std::vector<float>> UnpackFloats(std::string_view text) {
    std::optional<std::vector<float>> values = Unpack<float>(text);
    if (values)
        for (float v : *values)
            if (!std::isfinite(v)) return std::nullopt;
    return values;
}

std::optional<std::vector<uint16_t>> UnpackUint16(std::string_view text) {
    return Unpack<uint16_t>(text);
}

}  // namespace engine
