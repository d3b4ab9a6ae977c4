#include "tools/drive/soak/HostileReplies.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/platform/HttpClient.h"
#include "shared/JsonDictionaryConverter.h"
#include "tools/drive/soak/ChildProcess.h"
#include "tools/drive/soak/HostileGame.h"
#include "tools/drive/soak/Trial.h"

namespace {

// The string hash of the standard library on a 64-bit machine: a Murmur-style hash that mixes eight bytes at a time
// into a state that starts from a fixed seed. Every step of it can be undone, which is what lets names be made for a
// chosen hash.
constexpr std::uint64_t kHashSeed = 0xc70f6907;
constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995;
constexpr int kShift = 47;
constexpr std::size_t kBlockBytes = 8;
constexpr std::size_t kNameBytes = 2 * kBlockBytes;

/// The inverse of kMultiplier modulo 2^64, by Newton's steps: each doubles the bits that are right.
constexpr std::uint64_t Inverse(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}
constexpr std::uint64_t kInverseMultiplier = Inverse(kMultiplier);
static_assert(kMultiplier * kInverseMultiplier == 1);

/// Its own inverse, since the shift is more than half the bits.
constexpr std::uint64_t ShiftMix(std::uint64_t value) {
    return value ^ (value >> kShift);
}

/// What one block of eight bytes adds to the state.
constexpr std::uint64_t MixBlock(std::uint64_t block) {
    return ShiftMix(block * kMultiplier) * kMultiplier;
}

constexpr std::uint64_t UnmixBlock(std::uint64_t mixed) {
    return ShiftMix(mixed * kInverseMultiplier) * kInverseMultiplier;
}

/// The state after the first block of a name of kNameBytes.
constexpr std::uint64_t StateAfterFirstBlock(std::uint64_t block) {
    return ((kHashSeed ^ (kNameBytes * kMultiplier)) ^ MixBlock(block)) * kMultiplier;
}

std::uint64_t BlockOf(std::string_view bytes) {
    std::uint64_t block = 0;
    std::memcpy(&block, bytes.data(), kBlockBytes);
    return block;
}

/// Whether each byte of the block may stand in a JSON string as it is. Most blocks are not, so this is the loop's
/// hot spot: a block with a byte past ASCII, as seven in eight are, is turned away at once.
bool IsPrintable(std::uint64_t block) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    if ((block & kHighBits) != 0) return false;
    for (std::size_t byte = 0; byte < kBlockBytes; ++byte, block >>= 8) {
        const auto code = static_cast<unsigned char>(block);
        if (code < ' ' || code > '~' || code == '"' || code == '\\') return false;
    }
    return true;
}

/// First blocks, each different from the last, counted as an odometer counts in the characters from '#' to 'Z',
/// among which there is no quote and no backslash.
class FirstBlocks {
public:
    std::uint64_t Next() {
        for (char& digit : m_digits) {
            if (digit != kLast) {
                ++digit;
                break;
            }
            digit = kFirst;
        }
        return BlockOf(std::string_view(m_digits.data(), kBlockBytes));
    }

private:
    static constexpr char kFirst = '#';
    static constexpr char kLast = 'Z';
    std::array<char, kBlockBytes> m_digits{kFirst, kFirst, kFirst, kFirst, kFirst, kFirst, kFirst, kFirst};
};

std::string BytesOf(std::uint64_t block) {
    std::string bytes(kBlockBytes, '\0');
    std::memcpy(bytes.data(), &block, kBlockBytes);
    return bytes;
}

/// The reader goes no deeper than 1,000 levels, of which the reply and its list take two.
constexpr std::size_t kNestedDepth = 996;
/// The longest text that a string holds in place; one byte more takes an allocation of its own.
constexpr std::string_view kTextHeldInPlace = "0123456789abcde";

/// One item of a reply of values of the shape.
std::string ItemOf(ValueShape shape, std::size_t index) {
    switch (shape) {
        case ValueShape::EmptyObjects:
            return "{}";
        case ValueShape::EmptyArrays:
            return "[]";
        case ValueShape::NestedArrays:
            return Repeat("[", kNestedDepth) + Repeat("]", kNestedDepth);
        case ValueShape::NestedObjects:
            return Repeat(fmt::format(R"({{"{}f":)", kTextHeldInPlace), kNestedDepth) + "0" + Repeat("}", kNestedDepth);
        case ValueShape::Zeros:
            return "0";
        case ValueShape::ShortStrings:
            return fmt::format(R"("{}")", kTextHeldInPlace);
        case ValueShape::ManyKeys:
            return fmt::format(R"("{}":{{}})", index);
    }
    return {};
}

bool IsRead(const std::string& reply) {
    const bool isRead = JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str()) != nullptr;
    engine::drainAutoreleasePool();
    return isRead;
}

/// The reply of the shape with the most items that are still read. The search runs in a process of its own, since
/// the game starts as a copy of this one, and would be charged with all the memory that the search has held.
std::string MakeCostliestReadReply(ValueShape shape, std::size_t bytes) {
    constexpr std::string_view kMark = "most items read: ";
    ChildProcess search([&] { fmt::print("{}{}\n", kMark, CountMostItemsRead(shape, bytes)); });
    const std::optional<std::string> failure = search.Wait();
    const std::string& output = search.GetOutput();
    const std::size_t mark = output.rfind(kMark);
    if (failure || mark == std::string::npos)
        throw DriveError("the search for the costliest reply has failed: " + output);
    return MakeReplyOfValues(shape, bytes, std::stoul(output.substr(mark + kMark.size())));
}

ValueShape PickShape(HostileGame& game) {
    const ValueShape shape = game.trial.Pick(kValueShapes);
    game.trial.Count("Replies of many values", NameOf(shape));
    return shape;
}

}  // namespace

const char* NameOf(ValueShape shape) {
    switch (shape) {
        case ValueShape::EmptyObjects:
            return "empty objects";
        case ValueShape::EmptyArrays:
            return "empty arrays";
        case ValueShape::NestedArrays:
            return "arrays nested 996 deep";
        case ValueShape::NestedObjects:
            return "objects of 16-byte names nested 996 deep";
        case ValueShape::Zeros:
            return "zeros";
        case ValueShape::ShortStrings:
            return "strings of 15 bytes";
        case ValueShape::ManyKeys:
            return "members that are empty objects";
    }
    return "";
}

std::string MakeReplyOfValues(ValueShape shape, std::size_t bytes, std::size_t items) {
    // Beside an empty list of scores.
    const bool isObject = shape == ValueShape::ManyKeys;
    std::string reply = isObject ? R"({"data":[],"many":{)" : R"({"data":[],"many":[)";
    const std::string_view end = isObject ? "}}" : "]}";
    for (std::size_t index = 0; index < items; ++index) {
        const std::string item = ItemOf(shape, index);
        const std::size_t comma = index == 0 ? 0 : 1;
        if (reply.size() + comma + item.size() + end.size() > bytes) break;
        if (comma != 0) reply += ',';
        reply += item;
    }
    return reply + std::string(end);
}

std::size_t CountMostItemsRead(ValueShape shape, std::size_t bytes) {
    constexpr std::size_t kCloseness = 100;
    std::size_t read = 0;
    std::size_t refused = 1;
    for (; IsRead(MakeReplyOfValues(shape, bytes, refused)); refused *= 2) {
        read = refused;
        if (refused > bytes) return read;
    }
    while (refused - read > 1 && (refused - read) * kCloseness > refused) {
        const std::size_t middle = read + (refused - read) / 2;
        (IsRead(MakeReplyOfValues(shape, bytes, middle)) ? read : refused) = middle;
    }
    return read;
}

std::vector<std::string> MakeNamesOfOneHash(std::size_t count) {
    // Every name leaves the state where this one does after its second block, and so ends with the same hash.
    const std::uint64_t target = StateAfterFirstBlock(BlockOf("QuilletQ")) ^ MixBlock(BlockOf("uilletQu"));
    std::vector<std::string> names;
    FirstBlocks firstBlocks;
    while (names.size() < count) {
        const std::uint64_t first = firstBlocks.Next();
        const std::uint64_t second = UnmixBlock(StateAfterFirstBlock(first) ^ target);
        if (IsPrintable(second)) names.push_back(BytesOf(first) + BytesOf(second));
    }
    return names;
}

void ServeNamesOfOneHash(HostileGame& game) {
    constexpr std::size_t kNames = 100'000;
    std::string members;
    for (const std::string& name : MakeNamesOfOneHash(kNames)) {
        members += fmt::format(R"(,"{}":1)", name);
    }
    game.scores = HostileGame::Sending(ScoresReply(kFriends, members));
}

void ServeRepeatedTokens(HostileGame& game) {
    constexpr std::size_t kReplyBytes = 4'000'000;
    constexpr std::array<std::string_view, 2> kForms{"access_token=x&", R"("access_token":"x",)"};
    const std::string_view token = game.trial.Pick(kForms);
    const std::string tokens = Repeat(token, kReplyBytes / token.size());
    game.scores = HostileGame::Sending(token.starts_with('"') ? "{" + tokens + R"("score":1})" : tokens);
}

void ServeValuesThatFillAReply(HostileGame& game) {
    const ValueShape shape = PickShape(game);
    const std::size_t bytes = engine::HttpRequest::kMostReplyBytes;
    game.scores = HostileGame::Sending(MakeReplyOfValues(shape, bytes, bytes));
}

void ServeMostValuesThatAreRead(HostileGame& game) {
    const ValueShape shape = PickShape(game);
    game.scores = HostileGame::Sending(MakeCostliestReadReply(shape, engine::HttpRequest::kMostReplyBytes));
}
