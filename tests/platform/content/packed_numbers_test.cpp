/*
 * Checks the base64 codec against known spellings and malformed text, then the unpackers that turn
 * such text into floats and 16-bit integers. Bad input is expected to give an empty optional,
 * while empty text is valid and gives an empty list.
 */
#include "platform/content/packed_numbers.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

// Copies the values' memory as it stands, in the machine's own byte order, so T must be trivially
// copyable. The check for empty avoids handing memcpy a null pointer.
template <class T>
std::string Bytes(const std::vector<T>& values) {
    std::string bytes(values.size() * sizeof(T), '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST(PackedNumbersTest, Base64MatchesTheStandardSpellings) {
    struct Case {
        std::string bytes, text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        EXPECT_THAT(DecodeBase64(c.text), Optional(c.bytes));
    }
}

TEST(PackedNumbersTest, AnythingButPaddedStandardBase64GivesNothing) {
    // "Zh==" and "Zm9=" have the right shape, but their last letter sets bits that no byte uses:
    // "f" is "Zg==", and "h" differs from "g" in such a bit.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm-v", "Zm_v", "Zm9v\n",
                             " Zm9v", "Zh==", "Zm9=", "Zm=v"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeBase64(text), std::nullopt);
    }
}

TEST(PackedNumbersTest, FloatsAndIndicesComeBackBitForBit) {
    const std::vector<float> floats = {0.0f,  -0.0f,  0.20541f,
                                       -1.7f, 1e-40f, std::numeric_limits<float>::max()};
    const std::optional<std::vector<float>> read = UnpackFloats(EncodeBase64(Bytes(floats)));
    ASSERT_TRUE(read.has_value());
    // Compared as bytes because 0.0f == -0.0f would hide a lost sign.
    EXPECT_EQ(Bytes(*read), Bytes(floats));
    EXPECT_THAT(UnpackUint16(EncodeBase64(Bytes(std::vector<uint16_t>{0, 1, 65535}))),
                Optional(ElementsAre(0, 1, 65535)));
    EXPECT_THAT(UnpackFloats(""), Optional(ElementsAre()));
}

TEST(PackedNumbersTest, PartValuesAndNonFiniteFloatsGiveNothing) {
    EXPECT_EQ(UnpackFloats(EncodeBase64("abcdef")), std::nullopt);  // one float and a half
    EXPECT_EQ(UnpackUint16(EncodeBase64("abc")), std::nullopt);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        // A good value stands before the bad one, so a single non-finite float must refuse the
        // whole list.
        EXPECT_EQ(UnpackFloats(EncodeBase64(Bytes(std::vector<float>{1.0f, bad}))), std::nullopt);
    }
}

}  // namespace
}  // namespace engine::testing
