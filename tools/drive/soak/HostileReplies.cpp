#include "tools/drive/soak/HostileReplies.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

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

}  // namespace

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
