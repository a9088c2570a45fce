#include "fuzz/json_mutator.h"

#include <limits>
#include <utility>

#include "platform/content/json.h"

namespace {

using engine::Json;

// Numbers where reading, converting and sizing things tend to break.
const double kEdgeNumbers[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    2.0,
    0.5,
    -0.5,
    1e-45,
    1e-300,
    31,
    32,
    255,
    256,
    65535,
    65536,
    1e6,
    1e9,
    2e9,
    2147483647.0,
    2147483648.0,
    -2147483648.0,
    -2147483649.0,
    4294967295.0,
    4294967296.0,
    9007199254740993.0,
    9.3e18,
    1.9e19,
    3.4e38,
    3.5e38,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
};

// Strings that paths, names and enum values tend to break on.
const char* const kEdgeStrings[] = {
    "",
    " ",
    "..",
    "../content",
    "/etc/hostname",
    "a\\b",
    "prefabs/",
    "prefabs/../build.json",
    "fuzz_input.json",
    "Player/Knife",
    "/",
    "//",
    "\u0000",
    "\n",
    "\xc3\xa9",
    "~",
    "~1",
};

template <class T>
const T& Pick(const std::vector<T>& items, std::mt19937_64& random) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

std::size_t Below(std::size_t n, std::mt19937_64& random) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

// Deeper than content may nest (ContentLimits::maxDepth), with room for the loader's own refusal.
constexpr int kMaxDepth = 100;

// Every value in the document, parents before children; false when it nests deeper than kMaxDepth.
bool Collect(Json& value, std::vector<Json*>& out, int depth = 0) {
    if (depth > kMaxDepth) return false;
    out.push_back(&value);
    if (value.is_object()) {
        for (auto& [key, child] : value.items())
            if (!Collect(child, out, depth + 1)) return false;
    } else if (value.is_array()) {
        for (auto& child : value)
            if (!Collect(child, out, depth + 1)) return false;
    }
    return true;
}

class Change {
  public:
    Change(const std::vector<std::string>& words, std::mt19937_64& random) : words(words), random(random) {}

    /// False when the document nests too deep to walk.
    bool Apply(Json& document) {
        std::vector<Json*> values;
        if (!Collect(document, values)) return false;
        Json& target = *Pick(values, random);
        switch (Below(8, random)) {
            case 0:
                target = Number(target);
                break;
            case 1:
                target = OtherKind(target);
                break;
            case 2:
                target = Word();
                break;
            case 3:  // one part over another (the copy first: the target may hold it)
                target = Json(*Pick(values, random));
                break;
            default:
                Reshape(target, *Pick(values, random));
                break;
        }
        return true;
    }

  private:
    Json Number(const Json& was) {
        if (was.is_number() && Below(3, random) == 0) {
            const double factor[] = {-1.0, 2.0, 10.0, 1000.0, 0.001};
            return was.get<double>() * factor[Below(std::size(factor), random)];
        }
        if (was.is_number() && Below(3, random) == 0)
            return was.get<double>() + static_cast<double>(Below(5, random)) - 2.0;
        const double edge = kEdgeNumbers[Below(std::size(kEdgeNumbers), random)];
        // Whole numbers as integers, as content writes them, where they fit.
        if (edge < 9.2e18 && edge > -9.2e18 && edge == static_cast<double>(static_cast<long long>(edge)))
            return static_cast<long long>(edge);
        return edge;
    }

    Json Word() {
        if (Below(3, random) == 0) return kEdgeStrings[Below(std::size(kEdgeStrings), random)];
        return Pick(words, random);
    }

    Json OtherKind(const Json& was) {
        switch (Below(8, random)) {
            case 0:
                return nullptr;
            case 1:
                return Below(2, random) == 0;
            case 2:
                return Json::array();
            case 3:
                return Json::object();
            case 4:
                return Json::array({was});
            case 5:
                return Json::object({{Pick(words, random), was}});
            case 6:
                return Number(was);
            default:
                return Word();
        }
    }

    // Changes the keys of an object or the items of an array; `other` may be copied in.
    void Reshape(Json& target, const Json& part) {
        const Json other = part;  // a copy: the part may lie inside the target
        if (target.is_object()) {
            if (!target.empty() && Below(2, random) == 0) {
                auto it = target.begin();
                std::advance(it, static_cast<long>(Below(target.size(), random)));
                target.erase(it.key());
            } else {
                target[Pick(words, random)] = Below(2, random) == 0 ? other : Json(Number(other));
            }
        } else if (target.is_array()) {
            if (target.empty()) {
                target.push_back(other);
                return;
            }
            const std::size_t at = Below(target.size(), random);
            switch (Below(4, random)) {
                case 0:
                    target.erase(target.begin() + static_cast<long>(at));
                    break;
                case 1: {  // repeated, up to a few hundred times
                    const Json item = target[at];
                    const std::size_t times = std::size_t{1} << Below(9, random);
                    for (std::size_t i = 0; i < times; ++i)
                        target.push_back(item);
                    break;
                }
                case 2:
                    std::swap(target[at], target[Below(target.size(), random)]);
                    break;
                default:
                    target.insert(target.begin() + static_cast<long>(at), other);
                    break;
            }
        } else {
            target = OtherKind(target);
        }
    }

    const std::vector<std::string>& words;
    std::mt19937_64& random;
};

}  // namespace

JsonMutator::JsonMutator(std::vector<std::string> words) : words(std::move(words)) {
    if (this->words.empty()) this->words.push_back("name");
}

std::optional<std::string> JsonMutator::Mutate(std::string_view text, std::size_t maxSize,
                                               std::mt19937_64& random) const {
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    Change change(words, random);
    const std::size_t changes = 1 + Below(4, random);
    for (std::size_t i = 0; i < changes; ++i)
        if (!change.Apply(document)) return std::nullopt;
    // Strings the mutator wrote are UTF-8; a document read with other bytes is dumped as it came.
    std::string out = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (out.size() > maxSize) return std::nullopt;
    return out;
}
